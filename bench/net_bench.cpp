// Room server and network client figures:
//  - server CPU for R rooms of 20 streaming players: the room logic alone (no sockets), and
//    the whole server thread (ENet included) under a swarm of real clients on loopback;
//  - bytes per second that reach each client of a 32-player room;
//  - the latency the server adds to a reliable event on loopback (p50, p99).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "bench_clients.h"
#include "platform/context/client_context.h"
#include "platform/net/bots/bot_swarm.h"
#include "platform/net/network_service.h"
#include "platform/net/protocol/messages.h"
#include "server/embedded_server.h"
#include "server/server_logic.h"

namespace brimhold {
namespace {

using namespace protocol;

class CountingOutbox : public server::Outbox {
public:
  void Send(server::PeerId, std::uint8_t, std::vector<std::uint8_t> bytes) override { bytes_ += bytes.size(); }
  void Disconnect(server::PeerId, DisconnectCause) override {}
  std::uint64_t bytes_ = 0;
};

// A player stream as the game's player writes it, roughly: position, velocity, rotation,
// look, weapon and state bytes.
StreamUpdate PlayerStream(std::int32_t viewId, float t) {
  return StreamUpdate{{{viewId,
                        {Vec3{std::cos(t), 1, std::sin(t)}, Vec3{0.5f, 0, 0.5f}, Quat{0, 0.3f, 0, 0.95f},
                         std::uint8_t{4}, std::uint8_t{0}, std::int32_t{7}, 12.5f}}}};
}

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
  std::vector<std::pair<server::PeerId, std::int32_t>> streamers;
  server::PeerId next = 1;
  for (int r = 0; r < rooms; ++r)
    for (int p = 0; p < players; ++p) {
      const server::PeerId peer = next++;
      logic.OnConnect(peer, now);
      logic.OnReceive(peer, kReliableChannel, EncodeMessage(Hello{kProtocolVersion, "bench", "1", "p", ""}), now);
      const std::string room = "room" + std::to_string(r);
      logic.OnReceive(peer, kReliableChannel,
                      p == 0 ? EncodeMessage(CreateRoom{room, {}}) : EncodeMessage(JoinRoom{room}), now);
      const std::int32_t view = (p + 1) * kViewsPerActor + 1;
      logic.OnReceive(peer, kReliableChannel, EncodeMessage(Instantiate{view, "rgf", {}, {}, 0, {}}), now);
      streamers.push_back({peer, view});
    }
  std::vector<std::vector<std::uint8_t>> datagrams;
  for (const auto& [peer, view] : streamers) datagrams.push_back(EncodeMessage(PlayerStream(view, 1.0f)));
  out.bytes_ = 0;
  for (int warm = 0; warm < 4; ++warm) {  // the stream buffers reach their working size
    for (std::size_t i = 0; i < streamers.size(); ++i)
      logic.OnReceive(streamers[i].first, kStreamChannel, datagrams[i], now);
    logic.Tick(now += 50);
  }
  const auto heapAfter = mallinfo2();
  state.counters["server_heap_kb"] =
      static_cast<double>((heapAfter.uordblks + heapAfter.hblkhd) - (heapBefore.uordblks + heapBefore.hblkhd)) / 1024.0;
  out.bytes_ = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < streamers.size(); ++i)
      logic.OnReceive(streamers[i].first, kStreamChannel, datagrams[i], now);
    logic.Tick(now += 50);
    logic.Tick(now += 50);
  }
  const double simulated = static_cast<double>(state.iterations()) * 0.1;
  state.counters["players_per_core"] = benchmark::Counter(simulated * rooms * players, benchmark::Counter::kIsRate);
  state.counters["stream_bytes_per_client_s"] = static_cast<double>(out.bytes_) / simulated / (rooms * players);
}
BENCHMARK(BM_ServerLogicStreaming)
    ->Args({1, 20})
    ->Args({10, 20})
    ->Args({50, 20})
    ->Args({1, 32})
    ->Unit(benchmark::kMicrosecond);

// The whole server thread under real clients on loopback, for a few seconds of streaming.
void BM_ServerThreadStreaming(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  const int players = static_cast<int>(state.range(1));
  for (auto _ : state) {
    auto embedded = server::EmbeddedServer::Start(server::OneMachineConfig());
    BotSwarm::Config config;
    config.server.AppId = "bench";
    config.server.Host = embedded->Host();
    config.server.Port = embedded->Port();
    config.rooms = rooms;
    config.playersPerRoom = players;
    BotSwarm swarm(config);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!swarm.AllPlaying() && std::chrono::steady_clock::now() < deadline) {
      swarm.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!swarm.AllPlaying()) {
      state.SkipWithError("rooms did not fill");
      return;
    }
    swarm.StartMeasuring();
    const double cpuBefore = embedded->CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(4);
    while (std::chrono::steady_clock::now() < end) {
      swarm.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = embedded->CpuSeconds() - cpuBefore;
    swarm.StopSending();  // let the last events arrive before counting losses
    for (int i = 0; i < 300; ++i) {
      swarm.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const BotSwarm::Report report = swarm.Measure();
    state.SetIterationTime(wall);
    state.counters["server_core_fraction"] = cpu / wall;
    state.counters["bytes_in_per_client_s"] = report.bytesInPerClientPerSecond;
    state.counters["streams_per_client_s"] = report.streamsPerClientPerSecond;
    state.counters["reliable_lost"] = static_cast<double>(report.reliableLost);
  }
}
BENCHMARK(BM_ServerThreadStreaming)
    ->Args({1, 20})
    ->Args({10, 20})
    ->Args({50, 20})
    ->Args({1, 32})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// One reliable event from one client to another through the server, repeatedly; each
// client is serviced in a tight loop so that what is measured is transport and relay.
void BM_EventLatencyLoopback(benchmark::State& state) {
  server::ServerConfig fast = server::OneMachineConfig();
  fast.maxMessagesPerSecond = 1000000;  // the loop sends far quicker than any player
  auto embedded = server::EmbeddedServer::Start(fast);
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
    const auto start = std::chrono::steady_clock::now();
    {
      ContextScope scope(a);
      sender->RaiseEvent(4, std::int32_t{1}, RaiseEventOptions{});
      sender->Service();
    }
    ContextScope scope(b);
    while (got == before && std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) receiver->Service();
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(samples.begin(), samples.end());
  auto at = [&](double p) {
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(p * samples.size()))];
  };
  state.counters["one_way_p50_ms"] = at(0.50);
  state.counters["one_way_p99_ms"] = at(0.99);
  state.counters["one_way_p999_ms"] = at(0.999);
  state.counters["one_way_max_ms"] = samples.back();
  listen.Reset();
}
BENCHMARK(BM_EventLatencyLoopback)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
