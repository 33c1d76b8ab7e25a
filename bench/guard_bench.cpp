// The game-rules guard's cost: the room logic (no sockets) for 50 rooms of 20 players on a
// map who stream the real player stream at 10 Hz, walking to and fro, with the guard off
// and enforcing; the same work on both sides.

#include <benchmark/benchmark.h>

#include "guard/game_rules_guard.h"
#include "net/player_stream.h"
#include "platform/net/protocol/messages.h"
#include "seated_rooms.h"
#include "server/server_logic.h"

namespace brimhold {
namespace {

using namespace protocol;

class NullOutbox : public server::Outbox {
public:
  void Send(server::PeerId, std::uint8_t, std::vector<std::uint8_t>) override {}
  void Disconnect(server::PeerId, DisconnectCause) override {}
};

std::vector<std::uint8_t> PlayerStreamAt(std::int32_t viewId, Vec3 position) {
  PlayerStreamItem item;
  item.movement.flags = NetworkPlayerState::SyncPosMask | NetworkPlayerState::SyncRotMask;
  item.movement.position = position;
  item.weaponId = 2;
  NetStream stream = NetStream::ForWriting();
  WriteRecord(stream, item);
  return EncodeMessage(StreamUpdate{0, 0, {{viewId, stream.TakeValues()}}});
}

void BM_GuardedRooms(benchmark::State& state) {
  const bool guarded = state.range(0) != 0;
  constexpr int Rooms = 50, Players = 20;
  server::ServerConfig config;
  config.maxMessagesPerSecond = 100000;
  config.guard = guarded ? server::GuardMode::Enforce : server::GuardMode::Off;
  std::string error;
  guard::GameRulesGuardFactory guards(guard::GuardRules::Load(BRIMHOLD_SOURCE_DIR "/data", &error));
  NullOutbox out;
  server::ServerLogic logic(config, out, &guards);
  std::uint32_t now = 1;
  const Vec3 spawn = guards.Rules().MapOf("Urban")->spawnPoints.front() + Vec3{0, 1, 0};
  const std::vector<SeatedPlayer> streamers = SeatPlayers(logic, Rooms, Players, now, "Urban", spawn);
  // Two steps of a walk, sent in turn.
  std::vector<std::vector<std::uint8_t>> datagrams[2];
  for (const SeatedPlayer& player : streamers)
    for (int step = 0; step < 2; ++step)
      datagrams[step].push_back(PlayerStreamAt(player.view, spawn + Vec3{0.35f * static_cast<float>(step), 0, 0}));
  int step = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < streamers.size(); ++i)
      logic.OnReceive(streamers[i].peer, kStreamChannel, datagrams[step][i], now);
    step = 1 - step;
    logic.Tick(now += 50);
    logic.Tick(now += 50);
  }
  state.counters["guard_findings"] = static_cast<double>(logic.GuardFindings().size());
  state.SetItemsProcessed(state.iterations() * Rooms * Players);
}
BENCHMARK(BM_GuardedRooms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brimhold
