// Cheats with a player body over a real server, each beside its honest twin: running too
// fast at any rate of entries, flying, jumping onto a spawn point, respawning in a burst,
// and a room without a known map.

#include <algorithm>
#include <chrono>
#include <thread>

#include "guard/guard_fixture.h"

namespace brimhold::testing {
namespace {

class GuardMovement : public GuardFixture {
protected:
  void SetUp() override {
    GuardFixture::SetUp();
    Enter("Urban");
  }

  void Enter(const std::string& map) {
    InNewRoom("host", "arena", OnMap(map));
    evil_ = &HostileIn("arena", "evil");
    honest_ = &HostileIn("arena", "honest");
    watcher_ = &HostileIn("arena", "watcher");
    Settle();
  }

  // Both bodies spawned at their spawn points, seen by the watcher.
  void SpawnBoth() {
    Spawn(*evil_, BodyView(*evil_), SpawnPoint(0));
    Spawn(*honest_, BodyView(*honest_), SpawnPoint(1));
    ASSERT_TRUE(Until([&] { return watcher_->All<protocol::Instantiated>().size() == 2; }));
  }

  // Entries 50 ms apart from each, moving by their own steps; both bodies' relayed counts.
  std::pair<std::size_t, std::size_t> Run(int entries, Vec3 evilStep, Vec3 honestStep) {
    for (int i = 1; i <= entries; ++i) {
      const float n = static_cast<float>(i);
      Stream(*evil_, BodyView(*evil_), SpawnPoint(0) + evilStep * n);
      Stream(*honest_, BodyView(*honest_), SpawnPoint(1) + honestStep * n);
      Tick(0.05);
      // On a loaded machine a datagram can miss its step; wait for it without moving the clock,
      // so that two entries never share a tick and the budgets see the intended spacing.
      EXPECT_TRUE(Arrived(BodyView(*honest_), static_cast<std::size_t>(i))) << "entry " << i;
    }
    Pause();
    return {EntriesOf(*watcher_, BodyView(*evil_)), EntriesOf(*watcher_, BodyView(*honest_))};
  }

  // Steps the server with the clock held until the watcher has count entries of view.
  bool Arrived(std::int32_t view, std::size_t count) {
    return StepUntil(
        [&] {
          for (auto& peer : raw_) peer->Pump();
          if (EntriesOf(*watcher_, view) >= count) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return false;
        },
        5000, 0.0);
  }

  RawPeer* evil_ = nullptr;
  RawPeer* honest_ = nullptr;
  RawPeer* watcher_ = nullptr;
};

TEST_F(GuardMovement, RunningTooFastIsRefusedHoweverManyEntriesCarryIt) {
  SpawnBoth();
  // 168 m/s and 7 m/s, at 20 entries a second.
  const auto [evil, honest] = Run(20, {8.4f, 0, 0}, {0.35f, 0, 0});
  EXPECT_LE(evil, 5u);
  EXPECT_EQ(honest, 20u);
}

TEST_F(GuardMovement, EntriesAStallBunchedTogetherPassAndATeleportAmongThemDoesNot) {
  SpawnBoth();
  Tick(1.5);  // a second and a half without a word, then all of it at once
  for (int i = 1; i <= 15; ++i) {
    const float n = static_cast<float>(i);
    Stream(*honest_, BodyView(*honest_), SpawnPoint(1) + Vec3{0.7f * n, 0, 0});
    Stream(*evil_, BodyView(*evil_), SpawnPoint(0) + Vec3{i == 1 ? 40.0f : 40 + 0.7f * n, 0, 0});
  }
  Pause();
  EXPECT_EQ(EntriesOf(*watcher_, BodyView(*honest_)), 15u);
  EXPECT_EQ(EntriesOf(*watcher_, BodyView(*evil_)), 0u);
}

TEST_F(GuardMovement, FlyingIsRefusedAndJumpingIsNot) {
  SpawnBoth();
  Tick(1);
  // 499 m up; the honest one jumps and lands.
  Stream(*evil_, BodyView(*evil_), SpawnPoint(0) + Vec3{0, 499, 0});
  Stream(*honest_, BodyView(*honest_), SpawnPoint(1) + Vec3{0, 1.6f, 0});
  Tick(0.5);
  Stream(*honest_, BodyView(*honest_), SpawnPoint(1));
  Pause();
  EXPECT_EQ(EntriesOf(*watcher_, BodyView(*evil_)), 0u);
  EXPECT_EQ(EntriesOf(*watcher_, BodyView(*honest_)), 2u);
}

TEST_F(GuardMovement, AJumpAcrossTheMapOntoASpawnPointIsRefusedWhileAlive) {
  SpawnBoth();
  Tick(1);
  Stream(*evil_, BodyView(*evil_), SpawnPoint(1) + Vec3{1, 0, 0});  // next to the other spawn point
  Stream(*honest_, BodyView(*honest_), SpawnPoint(1) + Vec3{1, 0, 0});
  Pause();
  EXPECT_EQ(EntriesOf(*watcher_, BodyView(*evil_)), 0u);
  EXPECT_EQ(EntriesOf(*watcher_, BodyView(*honest_)), 1u);
}

TEST_F(GuardMovement, RespawningManyTimesASecondIsRefused) {
  for (int n = 1; n <= 8; ++n) {
    Spawn(*evil_, BodyView(*evil_, n), SpawnPoint(0));
    evil_->Send(protocol::Destroy{BodyView(*evil_, n)});
    Tick(0.1);
  }
  // The honest one spawns, dies and comes back after lying dead for six seconds.
  Spawn(*honest_, BodyView(*honest_, 1), SpawnPoint(1));
  honest_->Send(protocol::Destroy{BodyView(*honest_, 1)});
  for (int i = 0; i < 70; ++i) Tick(0.1);
  Spawn(*honest_, BodyView(*honest_, 2), SpawnPoint(1));
  Pause();
  std::size_t evilBodies = 0, honestBodies = 0;
  for (const protocol::Instantiated& made : watcher_->All<protocol::Instantiated>())
    ++(made.owner == BodyView(*evil_) / protocol::kViewsPerActor ? evilBodies : honestBodies);
  EXPECT_LE(evilBodies, 3u);
  EXPECT_EQ(honestBodies, 2u);
  EXPECT_GE(evil_->Refusals(protocol::OpCode::Instantiate).size(), 5u);
}

class GuardUnknownMap : public GuardMovement {
protected:
  void SetUp() override {
    GuardFixture::SetUp();
    Enter("");
  }
};

TEST_F(GuardUnknownMap, ARoomWithoutAKnownMapRefusesEveryPosition) {
  Spawn(*evil_, BodyView(*evil_), SpawnPoint(0) + Vec3{4000, 0, 0});
  Spawn(*honest_, BodyView(*honest_), SpawnPoint(1));
  RefusalsOf(*honest_, protocol::OpCode::Instantiate);
  Pause();
  EXPECT_TRUE(watcher_->All<protocol::Instantiated>().empty());
  EXPECT_EQ(evil_->Refusals(protocol::OpCode::Instantiate).size(), 1u);
}

TEST_F(GuardMovement, TheMasterRenamesTheMapOnlyToAMap) {
  TestClient& host = *clients_.front();
  const auto rename = [&](const std::string& map) {
    host.recorder.lastFailure = ErrorCode::Ok;
    host.With([&](NetworkService& n) { return n.SetRoomProperties(OnMap(map).properties); });
    Pause();
    return host.recorder.lastFailure;
  };
  EXPECT_EQ(rename("Nowhere"), ErrorCode::NotAllowed);
  EXPECT_EQ(rename("Downtown"), ErrorCode::Ok);
  Spawn(*honest_, BodyView(*honest_), SpawnPoint(0, "Downtown"));
  EXPECT_TRUE(Until([&] { return watcher_->All<protocol::Instantiated>().size() == 1; }));
}

class GuardMetrics : public GuardMovement {
protected:
  void SetUp() override {
    server::ServerConfig config = TestConfig();
    config.metricsIntervalMs = 1000;
    StartGuarded(server::GuardMode::Enforce, config);
    server_->Log().SetWriter([this](const LogEntry& entry) { lines_.push_back(entry.message); });
    Enter("Urban");
  }
  std::vector<std::string> lines_;
};

TEST_F(GuardMetrics, TheMetricsLineCountsFindingsByRule) {
  SpawnBoth();
  Tick(1);
  Stream(*evil_, BodyView(*evil_), SpawnPoint(0) + Vec3{0, 499, 0});
  Stream(*evil_, BodyView(*evil_), SpawnPoint(0) + Vec3{400, 0, 0});
  Spawn(*evil_, BodyView(*evil_, 2), SpawnPoint(0) + Vec3{4000, 0, 0});
  Stream(*honest_, BodyView(*honest_), SpawnPoint(1) + Vec3{0.5f, 0, 0});
  RefusalsOf(*evil_, protocol::OpCode::Instantiate);
  for (int i = 0; i < 12; ++i) Tick(0.1);
  std::string metrics;
  for (const std::string& line : lines_)
    if (line.starts_with("metrics:")) metrics = line;
  EXPECT_NE(metrics.find("guard [movement: 3]"), std::string::npos) << metrics;
  EXPECT_TRUE(std::any_of(lines_.begin(), lines_.end(), [](const std::string& line) {
    return line.find(": movement: a player rose faster than a player can") != std::string::npos;
  }));
}

}  // namespace
}  // namespace brimhold::testing
