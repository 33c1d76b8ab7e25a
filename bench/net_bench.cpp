// Room server and network client figures:
//  - server CPU for R rooms of N streaming players: the room logic alone (no sockets), and
//    the whole server thread (ENet included) under swarms of real clients on loopback, side
//    by side with a minimal ENet relay doing the same fan-out (relay_baseline.h);
//  - bytes per second that reach each client, and the share of stream entries delivered;
//  - a reliable event's one-way latency through the server on loopback, alone and under
//    streaming players, and the same through the baseline relay.
// The machine is shared: run with --benchmark_repetitions=5 and read the medians.

#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <thread>

#include "bench_clients.h"
#include "bench_load.h"
#include "platform/context/client_context.h"
#include "platform/net/bots/bot_swarm.h"
#include "platform/net/network_service.h"
#include "platform/net/protocol/messages.h"
#include "platform/net/protocol/stream_codec.h"
#include "relay_baseline.h"
#include "seated_rooms.h"
#include "server/embedded_server.h"
#include "server/server_logic.h"
#include "server/transport.h"

namespace brimhold {
namespace {

using namespace protocol;

// Counts bytes, and the stream batches each peer got: a client acknowledges by that number.
class CountingOutbox : public server::Outbox {
public:
  void Send(server::PeerId peer, std::uint8_t channel, std::vector<std::uint8_t> bytes) override {
    Bytes += bytes.size();
    if (channel == kStreamChannel) ++Batches[peer];
  }
  void Disconnect(server::PeerId, DisconnectCause) override {}
  std::uint64_t Bytes = 0;
  std::map<server::PeerId, std::uint32_t> Batches;
};

// The game's player stream: its ten items, all movement parts sent, running on a circle.
StreamUpdate PlayerStream(std::int32_t viewId, float t) {
  PlayerStreamRecord item;
  item.movement = {
      PlayerStreamMovement::kHasPosition | PlayerStreamMovement::kHasRotation | PlayerStreamMovement::kHasVelocity,
      t,
      {std::cos(t) * 10, 1, std::sin(t) * 10},
      Quat{0, std::sin(t / 2), 0, std::cos(t / 2)},
      {-std::sin(t) * 10, 0, std::cos(t) * 10}};
  item.aimAngle = 5;
  item.weaponState = 3;
  item.weaponId = 7;
  StreamValueCollector fields;
  item.Visit(fields);
  return StreamUpdate{0, 0, {{viewId, std::move(fields.values)}}};
}

// A player's datagrams for a cycle of sends, encoded once; Acknowledge() writes the
// acknowledgement of what it has received into one before it goes, as a client would.
struct StreamingPlayer {
  static constexpr int kCycle = 32;
  SeatedPlayer seat;
  std::vector<std::vector<std::uint8_t>> datagrams;

  StreamingPlayer(const SeatedPlayer& s, float place) : seat(s) {
    for (int k = 0; k < kCycle; ++k)
      datagrams.push_back(EncodeMessage(PlayerStream(seat.view, place + 0.1f * static_cast<float>(k))));
  }
  const std::vector<std::uint8_t>& Acknowledge(int send, std::uint32_t newest) {
    std::vector<std::uint8_t>& d = datagrams[send % kCycle];
    const std::uint32_t fields[2] = {newest, ~0u};  // after the op code, little-endian
    std::memcpy(d.data() + 1, fields, sizeof fields);
    return d;
  }
};

// Room logic only: each iteration is 100 ms of play (every player streams once, two ticks).
void BM_ServerLogicStreaming(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  const int players = static_cast<int>(state.range(1));
  server::ServerConfig config;
  config.maxMessagesPerSecond = 100000;
  CountingOutbox out;
  const auto heapBefore = mallinfo2();
  server::ServerLogic logic(config, out);
  std::uint32_t now = 1;
  const std::vector<SeatedPlayer> seats = SeatPlayers(logic, rooms, players, now);
  const auto heapBeforeClients = mallinfo2();  // the players' datagrams are not the server's
  std::vector<StreamingPlayer> streamers;
  for (const SeatedPlayer& seat : seats) streamers.emplace_back(seat, 0.37f * static_cast<float>(streamers.size()));
  const auto heapAfterClients = mallinfo2();
  int send = 0;
  auto play = [&] {
    for (StreamingPlayer& p : streamers)
      logic.OnReceive(p.seat.peer, kStreamChannel, p.Acknowledge(send, out.Batches[p.seat.peer]), now);
    ++send;
    logic.Tick(now += 50);
    logic.Tick(now += 50);
  };
  for (int warm = 0; warm < 4; ++warm) play();  // the stream buffers reach their working size
  const auto heapAfter = mallinfo2();
  auto used = [](const auto& info) { return static_cast<double>(info.uordblks + info.hblkhd); };
  const double heapKb =
      (used(heapAfter) - used(heapBefore) - (used(heapAfterClients) - used(heapBeforeClients))) / 1024.0;
  state.counters["server_heap_kb"] = heapKb;
  state.counters["heap_kb_per_room"] = heapKb / rooms;
  out.Bytes = 0;
  for (auto _ : state) play();
  const double simulated = static_cast<double>(state.iterations()) * 0.1;
  state.counters["players_per_core"] = benchmark::Counter(simulated * rooms * players, benchmark::Counter::kIsRate);
  state.counters["stream_bytes_per_client_s"] = static_cast<double>(out.Bytes) / simulated / (rooms * players);
}
BENCHMARK(BM_ServerLogicStreaming)
    ->Args({1, 20})
    ->Args({10, 20})
    ->Args({50, 20})
    ->Args({1, 32})
    ->Unit(benchmark::kMicrosecond);

// One recipient's batch of a 32-player room, entries of players in different places, in the
// tagged form entries had before (i32 view, u16 count, typed values) or the compact one; each
// iteration compresses it with ENet's range coder, as the server would per datagram.
void BM_StreamBatchCompression(benchmark::State& state) {
  const bool compact = state.range(0) != 0;
  wire::Writer batch;
  for (std::int32_t p = 1; p < 32; ++p) {
    StreamEntry entry = PlayerStream(p * kViewsPerActor + 1, 3.0f + 0.7f * static_cast<float>(p)).entries[0];
    if (compact) {
      FieldWriter fields(batch);
      entry.Visit(fields);
    } else {
      batch.WriteI32(entry.viewId);
      batch.WriteU16(static_cast<std::uint16_t>(entry.values.size()));
      for (const Value& v : entry.values) batch.WriteValue(v);
    }
  }
  const std::vector<std::uint8_t>& bytes = batch.Bytes();
  void* coder = enet_range_coder_create();
  std::vector<enet_uint8> out(bytes.size() * 2);
  ENetBuffer in{const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
  std::size_t compressed = 0;
  for (auto _ : state) compressed = enet_range_coder_compress(coder, &in, 1, bytes.size(), out.data(), out.size());
  enet_range_coder_destroy(coder);
  state.counters["batch_bytes"] = static_cast<double>(bytes.size());
  state.counters["compressed_bytes"] = static_cast<double>(compressed == 0 ? bytes.size() : compressed);
}
BENCHMARK(BM_StreamBatchCompression)->ArgName("compact")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The baseline relay under plain ENet players streaming entries of the size the game's
// entries had before they were compacted, then the whole server thread under swarms of real
// clients on loopback; the ratio compares the two. range(2) is the server's
// compressFromBytes; range(3) 1 adds the swarm's reliable event a second per player, work
// the baseline does not do (0: the same work on both sides).
void BM_ServerThreadStreaming(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  const int players = static_cast<int>(state.range(1));
  server::ServerConfig config = server::OneMachineConfig();
  config.compressFromBytes = static_cast<std::size_t>(state.range(2));
  const bool probes = state.range(3) != 0;
  const double expected = (players - 1) * 10.0;  // entries a client should get a second
  constexpr double kSeconds = 4;
  constexpr std::size_t kBaselineEntryBytes = 75;
  for (auto _ : state) {
    double baselineCpu = 0;
    {
      bench::BaselineRelay relay(server::PeerSlots(config));
      bench::StreamLoad load = bench::StreamLoad::Raw(relay.Port(), rooms, players, kBaselineEntryBytes);
      if (!load.WaitPlaying()) return state.SkipWithError("baseline rooms did not fill");
      const double before = relay.CpuSeconds();
      const auto start = std::chrono::steady_clock::now();
      const bench::LoadReport report = load.Measure(kSeconds);
      baselineCpu = (relay.CpuSeconds() - before) /
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.counters["baseline_core_fraction"] = baselineCpu;
      state.counters["baseline_delivered"] = report.entriesPerClientPerSecond / expected;
      state.counters["baseline_bytes_in_per_client_s"] = report.bytesInPerClientPerSecond;
    }
    auto embedded = server::EmbeddedServer::Start(config);
    bench::StreamLoad load = bench::StreamLoad::Swarms(embedded->Host(), embedded->Port(), rooms, players, probes);
    if (!load.WaitPlaying()) return state.SkipWithError("rooms did not fill");
    const double before = embedded->CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const bench::LoadReport report = load.Measure(kSeconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = (embedded->CpuSeconds() - before) / wall;
    state.SetIterationTime(wall);
    state.counters["server_core_fraction"] = cpu;
    state.counters["cpu_ratio_to_baseline"] = cpu / std::max(1e-9, baselineCpu);
    state.counters["bytes_in_per_client_s"] = report.bytesInPerClientPerSecond;
    state.counters["delivered"] = report.entriesPerClientPerSecond / expected;
    state.counters["reliable_lost"] = static_cast<double>(report.reliableLost);
  }
}
BENCHMARK(BM_ServerThreadStreaming)
    ->ArgNames({"rooms", "players", "compress", "probes"})
    ->Args({10, 20, 0, 0})
    ->Args({50, 20, 0, 0})
    ->Args({50, 20, 0, 1})
    ->Args({16, 32, 0, 0})
    ->Args({16, 32, 0, 1})
    ->Args({16, 32, 256, 1})
    ->Args({8, 64, 0, 0})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void ReportLatency(benchmark::State& state, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  auto at = [&](double p) {
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(p * samples.size()))];
  };
  state.counters["one_way_p50_ms"] = at(0.50);
  state.counters["one_way_p99_ms"] = at(0.99);
  state.counters["one_way_p999_ms"] = at(0.999);
  state.counters["one_way_max_ms"] = samples.back();
}

// Milliseconds from send() until received() turns true, serviced in a tight loop.
template <class Send, class Poll> double OneWay(Send send, Poll received) {
  const auto start = std::chrono::steady_clock::now();
  send();
  while (!received() && std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {}
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One reliable event from one client to another through the server, repeatedly, while
// range(0) players stream in rooms of 20 on other threads; the two clients are serviced in a
// tight loop so that what is measured is transport and relay.
void BM_EventLatencyLoopback(benchmark::State& state) {
  server::ServerConfig fast = server::OneMachineConfig();
  fast.maxMessagesPerSecond = 1000000;  // the loop sends far quicker than any player
  auto embedded = server::EmbeddedServer::Start(fast);
  std::optional<bench::StreamLoad> load;
  if (state.range(0) > 0) {
    load.emplace(bench::StreamLoad::Swarms(embedded->Host(), embedded->Port(), state.range(0) / 20, 20));
    if (!load->WaitPlaying()) return state.SkipWithError("rooms did not fill");
  }
  ClientContext a("a"), b("b");
  NetworkService* sender = JoinBenchRoom(a, *embedded, "latency", true);
  NetworkService* receiver = JoinBenchRoom(b, *embedded, "latency", false);
  int got = 0;
  Registration listen;
  {
    ContextScope scope(b);
    listen = receiver->AddEventCallback([&](std::uint8_t, const Value&, std::int32_t) { ++got; });
  }
  std::vector<double> samples;
  for (auto _ : state) {
    const int before = got;
    samples.push_back(OneWay(
        [&] {
          ContextScope scope(a);
          sender->RaiseEvent(4, std::int32_t{1}, RaiseEventOptions{});
          sender->Service();
        },
        [&] {
          ContextScope scope(b);
          receiver->Service();
          return got != before;
        }));
  }
  ReportLatency(state, std::move(samples));
  listen.Reset();
}
BENCHMARK(BM_EventLatencyLoopback)->Arg(0)->Arg(500)->Iterations(4000)->Unit(benchmark::kMicrosecond);

// The same through the baseline relay, with plain ENet players streaming around it.
void BM_BaselineEventLatency(benchmark::State& state) {
  bench::BaselineRelay relay(server::PeerSlots(server::OneMachineConfig()));
  std::optional<bench::StreamLoad> load;
  if (state.range(0) > 0) {
    load.emplace(bench::StreamLoad::Raw(relay.Port(), state.range(0) / 20, 20, 75));
    if (!load->WaitPlaying()) return state.SkipWithError("rooms did not fill");
  }
  bench::RawPeer a(relay.Port(), 1u << 30), b(relay.Port(), 1u << 30);
  if (!a.Connect() || !b.Connect()) return state.SkipWithError("no connection to the relay");
  // The relay seats b when its connect arrives, which may be after a's first probe.
  for (int i = 0; i < 5 && OneWay([&] { a.SendReliable(); }, [&] { return b.ReceivedReliable(); }) >= 1000; ++i) {}
  std::vector<double> samples;
  for (auto _ : state) samples.push_back(OneWay([&] { a.SendReliable(); }, [&] { return b.ReceivedReliable(); }));
  ReportLatency(state, std::move(samples));
}
BENCHMARK(BM_BaselineEventLatency)->Arg(0)->Arg(500)->Iterations(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
