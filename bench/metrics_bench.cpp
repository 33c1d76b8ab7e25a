// What the metrics cost the server thread: one second of a server with 1,000 players (50
// rooms of 20, each streaming at 10 Hz, 20 ticks) against the metrics work of that second
// (every tick's duration observed, one snapshot with each peer's round trip, one publish),
// and a scrape's rendering, which runs on the endpoint's thread.

#include <benchmark/benchmark.h>

#include "net/player_stream.h"
#include "platform/net/protocol/messages.h"
#include "seated_rooms.h"
#include "server/metrics_endpoint.h"
#include "server/server_logic.h"

namespace brimhold {
namespace {

using namespace protocol;

constexpr int kRooms = 50, kPlayers = 20, kTicksPerSecond = 20;

struct ThousandPlayers {
  ThousandPlayers() : logic(Config(), out) {
    for (const SeatedPlayer& seat : SeatPlayers(logic, kRooms, kPlayers, now)) {
      PlayerStreamItem item;
      item.movement.flags = NetworkPlayerState::SyncPosMask;
      item.movement.position = {static_cast<float>(seat.peer % 97), 1, 0};
      NetStream stream = NetStream::ForWriting();
      WriteRecord(stream, item);
      datagrams.push_back({seat.peer, EncodeMessage(StreamUpdate{0, 0, {{seat.view, stream.TakeValues()}}})});
    }
  }
  static server::ServerConfig Config() {
    server::ServerConfig config;
    config.maxMessagesPerSecond = 100000;
    return config;
  }
  void PlayOneSecond() {
    for (int tick = 0; tick < kTicksPerSecond; ++tick) {
      if (tick % 2 == 0)
        for (const auto& [peer, bytes] : datagrams) logic.OnReceive(peer, kStreamChannel, bytes, now);
      logic.Tick(now += 50);
    }
  }

  NullOutbox out;
  std::uint32_t now = 1;
  server::ServerLogic logic;
  std::vector<std::pair<server::PeerId, std::vector<std::uint8_t>>> datagrams;
};

void BM_ServerSecondOfAThousandPlayers(benchmark::State& state) {
  ThousandPlayers server;
  for (auto _ : state) server.PlayOneSecond();
}
BENCHMARK(BM_ServerSecondOfAThousandPlayers)->Unit(benchmark::kMillisecond);

// The server thread's metrics work in one second of that server.
void BM_MetricsOfAServerSecond(benchmark::State& state) {
  ThousandPlayers server;
  server.PlayOneSecond();
  server::MetricsEndpoint endpoint;
  server::ServerMetrics kept;
  for (auto _ : state) {
    for (int tick = 0; tick < kTicksPerSecond; ++tick) kept.tickDuration.Observe(0.002);
    for (std::size_t peer = 0; peer < server.datagrams.size(); ++peer)
      kept.reliableLatency.Observe(0.001 * static_cast<double>(peer % 80));
    server::ServerMetrics snapshot = kept;
    server.logic.AddMetrics(snapshot);
    endpoint.Publish(std::move(snapshot), {});
  }
}
BENCHMARK(BM_MetricsOfAServerSecond)->Unit(benchmark::kMicrosecond);

// One scrape's rendering, on the endpoint's thread.
void BM_MetricsScrapeRender(benchmark::State& state) {
  ThousandPlayers server;
  server.PlayOneSecond();
  server::ServerMetrics snapshot;
  server.logic.AddMetrics(snapshot);
  for (auto _ : state) benchmark::DoNotOptimize(server::RenderMetrics(snapshot));
}
BENCHMARK(BM_MetricsScrapeRender)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
