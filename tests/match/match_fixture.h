#pragma once

// Several game clients, each with its own engine on a manual clock and its own network
// service, against a real room server on loopback: the match scenes run as in the game.

#include <memory>
#include <string>

#include "../platform/net/net_test_support.h"
#include "content/catalogue_install.h"
#include "match/game_manager.h"
#include "match/round_timer.h"
#include "menu/main_menu_flow.h"
#include "menu/room_defaults.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/math/random.h"
#include "presentation/match_presentation.h"
#include "scenes/match_scene.h"

namespace brimhold::testing {

class MatchFixture : public NetFixture {
protected:
  // Clients made from now on carry the weapon catalogue, so their players spawn armed.
  bool armed_ = false;
  // The mode of the room Host creates.
  GameMode mode_ = GameMode::FFA;

  // A client in the lobby whose engine has the game's scenes and sits in the main menu.
  TestClient& Player(const std::string& name) {
    TestClient& c = Connected(name);
    c.With([&](NetworkService& n) {
      // Each client its own seeded draws, so that a run repeats its spawns and room names.
      RandomSource::InstallCurrent(std::make_unique<SeededRandom>(seed_ + static_cast<std::uint32_t>(clocks_.size())));
      Engine& engine = Engine::Current();
      auto clock = std::make_unique<ManualClock>(kFrame);
      clocks_.push_back(clock.get());
      engine.SetClock(std::move(clock));
      engine.SetNetworkDispatch([&n] { n.Service(); });
      if (armed_) {
        EXPECT_TRUE(InstallCatalogue(BRIMHOLD_SOURCE_DIR "/data"));
      }
      InstallMatchPresentation();  // the windowed game's client
      EXPECT_TRUE(InstallMatchClient(BRIMHOLD_SOURCE_DIR "/data"));
      SceneManager::Current().LoadScene("MainMenu");
      return 0;
    });
    return c;
  }

  // The first player creates a room in mode_ on the map; the main menu takes it there.
  // With roundSeconds its rounds are that long instead of the full length.
  TestClient& Host(const std::string& name, const std::string& map, int roundSeconds = 0) {
    TestClient& c = Player(name);
    c.With([&](NetworkService& n) {
      if (roundSeconds) RoundTimer::SetPlayingSeconds(roundSeconds);
      RoomOptions options = RandomFreeForAllRoom(n.ServerTimestamp());
      options.properties.Set("LevelName", map);
      options.properties.Set("GameMode", static_cast<std::int32_t>(mode_));
      return n.CreateRoom(kRoom, options);
    });
    EXPECT_TRUE(FramesUntil([&] { return InMatch(c, map); })) << name << " did not reach " << map;
    return c;
  }

  TestClient& Guest(const std::string& name, const std::string& map) {
    TestClient& c = Player(name);
    c.With([&](NetworkService& n) { return n.JoinRoom(kRoom); });
    EXPECT_TRUE(FramesUntil([&] { return InMatch(c, map); })) << name << " did not reach " << map;
    return c;
  }

  bool InMatch(TestClient& c, const std::string& map) {
    return c.With([&](NetworkService& n) {
      return n.InRoom() && SceneManager::Current().IsLoaded(map) && GameManager::Instance() != nullptr;
    });
  }

  // One frame on every client, then a step of the server: the engines' manual clocks and
  // the network clock all move by dt.
  void Frame(double dt = kFrame) {
    clock_ += dt;
    for (ManualClock* clock : clocks_) clock->SetFrameSeconds(dt);
    for (auto& c : clients_)
      c->With([](NetworkService&) {
        Engine::Current().Step();
        return 0;
      });
    server_->Step();
  }

  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 3000, double dt = kFrame) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame(dt);
    }
    return done();
  }

  void Frames(int count, double dt = kFrame) {
    FramesUntil([] { return false; }, count, dt);
  }

  // Game seconds on every client, in third-of-a-second frames (the longest a frame counts).
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 3) + 1, 1.0 / 3.0); }

  static constexpr double kFrame = 0.02;
  static constexpr const char* kRoom = "match";
  std::vector<ManualClock*> clocks_;
  std::uint32_t seed_ = 1;  // of the first client; the next ones count on from it
};

}  // namespace brimhold::testing
