// The game-rules guard's cost: the room logic (no sockets) for 50 rooms of 20 players on a
// map who stream the real player stream at 10 Hz, walking to and fro, with the guard off
// and enforcing; the same work on both sides, apart and side by side.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "guard/game_rules_guard.h"
#include "net/player_stream.h"
#include "platform/net/protocol/messages.h"
#include "seated_rooms.h"
#include "server/server_logic.h"

namespace brimhold {
namespace {

using namespace protocol;

// Builds one encoded stream datagram as a client would send it. The flags mark position and
// rotation as present, though only the position is set here; the rotation keeps its default.
std::vector<std::uint8_t> PlayerStreamAt(std::int32_t viewId, Vec3 position) {
  PlayerStreamItem item;
  item.movement.flags = NetworkPlayerState::SyncPosMask | NetworkPlayerState::SyncRotMask;
  item.movement.position = position;
  item.weaponId = 2;
  NetStream stream = NetStream::ForWriting();
  WriteRecord(stream, item);
  return EncodeMessage(StreamUpdate{0, 0, {{viewId, stream.TakeValues()}}});
}

// 50 rooms of 20 players on one room logic, guarded or not, each step one entry of every
// player and two ticks (a tenth of a second of play).
class StreamingRooms {
public:
  static constexpr int Rooms = 50, Players = 20;

  StreamingRooms(server::GuardMode mode, server::RoomGuardFactory& guards, const guard::GuardRules& rules)
      : config_(Config(mode)), logic_(config_, out_, &guards) {
    const Vec3 spawn = rules.MapOf("Urban")->spawnPoints.front() + Vec3{0, 1, 0};
    streamers_ = SeatPlayers(logic_, Rooms, Players, now_, "Urban", spawn);
    // Two steps of a walk, sent in turn.
    for (const SeatedPlayer& player : streamers_)
      for (int step = 0; step < 2; ++step)
        datagrams_[step].push_back(PlayerStreamAt(player.view, spawn + Vec3{0.35f * static_cast<float>(step), 0, 0}));
  }
  void Step() {
    for (std::size_t i = 0; i < streamers_.size(); ++i)
      logic_.OnReceive(streamers_[i].peer, kStreamChannel, datagrams_[step_][i], now_);
    step_ = 1 - step_;
    logic_.Tick(now_ += 50);
    logic_.Tick(now_ += 50);
  }
  std::size_t Findings() const { return logic_.GuardFindings().size(); }

private:
  static server::ServerConfig Config(server::GuardMode mode) {
    server::ServerConfig config;
    config.maxMessagesPerSecond = 100000;
    config.guard = mode;
    return config;
  }

  server::ServerConfig config_;
  NullOutbox out_;
  server::ServerLogic logic_;
  std::uint32_t now_ = 1;
  std::vector<SeatedPlayer> streamers_;
  std::vector<std::vector<std::uint8_t>> datagrams_[2];
  int step_ = 0;
};

std::shared_ptr<const guard::GuardRules> Rules() {
  std::string error;
  return guard::GuardRules::Load(BRIMHOLD_SOURCE_DIR "/data", &error);
}

void BM_GuardedRooms(benchmark::State& state) {
  guard::GameRulesGuardFactory guards(Rules());
  StreamingRooms rooms(state.range(0) != 0 ? server::GuardMode::Enforce : server::GuardMode::Off, guards,
                       guards.Rules());
  for (auto _ : state) rooms.Step();
  state.counters["guard_findings"] = static_cast<double>(rooms.Findings());
  state.SetItemsProcessed(state.iterations() * StreamingRooms::Rooms * StreamingRooms::Players);
}
BENCHMARK(BM_GuardedRooms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The guard's share of the server thread, the two sides stepped in turn within each
// iteration (which goes first alternates), so that what the machine does meanwhile falls on
// both alike: guard_share is the guarded side's extra time over the plain side's.
void BM_GuardShare(benchmark::State& state) {
  guard::GameRulesGuardFactory guards(Rules());
  StreamingRooms plain(server::GuardMode::Off, guards, guards.Rules());
  StreamingRooms guarded(server::GuardMode::Enforce, guards, guards.Rules());
  using Clock = std::chrono::steady_clock;
  Clock::duration plainTime{}, guardedTime{};
  const auto timed = [](StreamingRooms& rooms, Clock::duration& total) {
    const Clock::time_point start = Clock::now();
    rooms.Step();
    total += Clock::now() - start;
  };
  bool plainFirst = true;
  for (auto _ : state) {
    if (plainFirst) timed(plain, plainTime);
    timed(guarded, guardedTime);
    if (!plainFirst) timed(plain, plainTime);
    plainFirst = !plainFirst;
  }
  const double plainMs = std::chrono::duration<double, std::milli>(plainTime).count();
  const double guardedMs = std::chrono::duration<double, std::milli>(guardedTime).count();
  const double steps = static_cast<double>(state.iterations());
  state.counters["plain_ms"] = plainMs / steps;
  state.counters["guarded_ms"] = guardedMs / steps;
  state.counters["guard_share_pct"] = 100 * (guardedMs - plainMs) / plainMs;
  state.counters["guard_findings"] = static_cast<double>(guarded.Findings());
}
BENCHMARK(BM_GuardShare)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brimhold
