#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "../match/match_fixture.h"
#include "character/foot_steps.h"
#include "character/local_player_look.h"
#include "character/player_movement.h"
#include "damage/player_damage_handler.h"
#include "equipment/player_weapon_handler.h"
#include "match/net_object.h"
#include "net/network_player.h"
#include "platform/audio_device/mixer.h"
#include "platform/engine/clock.h"
#include "platform/engine/object_registry.h"
#include "platform/input/virtual_input.h"
#include "platform/log/log.h"
#include "shop/deploy_menu.h"
#include "weapons/weapon.h"

namespace brimhold::testing {
namespace {

// Two game clients in Urban over a real server: "a" spawns first, then "b" joins and spawns.
class NetworkPlayerMatch : public MatchFixture {
protected:
  void SetUp() override {
    MatchFixture::SetUp();
    a_ = &Host("a", "Urban");
    Deploy(*a_);
    // What a's own player writes, from now on.
    a_->With([&](NetworkService&) {
      written_ = Own()->gameObject().GetComponent<NetObject>()->View()->AddObserver([this](NetStream& s) {
        writes_.push_back({s.Values(), a_->recorder.Saw("PlayerEntered:" + std::to_string(2))});
      });
      return 0;
    });
    // a stands until its writes carry only the flags, so b's join finds it idle however
    // many ticks the joining took.
    ASSERT_TRUE(FramesUntil([&] { return !writes_.empty() && *writes_.back().values[0].As<std::uint8_t>() == 0; }));
    b_ = &Guest("b", "Urban");
    Deploy(*b_);
    ASSERT_TRUE(FramesUntil([&] { return RemoteOf(*b_) && RemoteOf(*b_)->RuntimeData()->FilledStates() > 0; }));
  }

  void Deploy(TestClient& c) {
    Seconds(2.5);  // the deploy menu opens two seconds into the match
    c.With([](NetworkService&) {
      DeployMenu::Instance()->Deploy();
      return 0;
    });
    ASSERT_TRUE(
        FramesUntil([&] { return c.With([](NetworkService&) { return NetworkPlayer::LocalPlayer() != nullptr; }); }));
  }

  static NetworkPlayer* Own() { return NetworkPlayer::LocalPlayer(); }
  // The copy of the other player on client c.
  static NetworkPlayer* RemoteOf(TestClient& c) {
    return c.With([](NetworkService&) -> NetworkPlayer* {
      for (NetworkPlayer* player : FindObjectsOfType<NetworkPlayer>())
        if (!player->IsMine()) return player;
      return nullptr;
    });
  }
  Vec3 OwnPosition(TestClient& c) {
    return c.With([](NetworkService&) { return Own()->transform().position(); });
  }
  Vec3 RemotePosition(TestClient& c) { return RemoteOf(c)->transform().position(); }

  // Frames while a walks forward (or stands), recording a's path and b's view of it.
  void Walk(int frames, bool forward) {
    for (int i = 0; i < frames; ++i) {
      a_->With([&](NetworkService&) {
        VirtualInput::Current().SetAxis(InputAction::MoveY, forward ? 1.0f : 0.0f);
        return 0;
      });
      Frames(1);
      ownerPath_.push_back(OwnPosition(*a_));
      remotePath_.push_back(RemotePosition(*b_));
    }
  }

  // Distance from p to the nearest segment of the owner's path.
  float DistanceToPath(Vec3 p) const {
    float best = 1e9f;
    for (std::size_t i = 1; i < ownerPath_.size(); ++i) {
      const Vec3 a = ownerPath_[i - 1], ab = ownerPath_[i] - a;
      const float length = Vec3::Dot(ab, ab);
      const float t = length > 0 ? std::clamp(Vec3::Dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
      best = std::min(best, Vec3::Distance(p, a + ab * t));
    }
    return best;
  }

  struct Write {
    ValueArray values;
    bool afterJoin;
  };
  TestClient *a_ = nullptr, *b_ = nullptr;
  Registration written_;
  std::vector<Write> writes_;
  std::vector<Vec3> ownerPath_, remotePath_;
};

TEST_F(NetworkPlayerMatch, TheFirstUpdateAfterAJoinCarriesEverythingAndAQuietPlayerOnlyItsFlags) {
  const auto first = std::find_if(writes_.begin(), writes_.end(), [](const Write& w) { return w.afterJoin; });
  ASSERT_NE(first, writes_.end());
  EXPECT_EQ(*first->values[0].As<std::uint8_t>(), 176);
  // flags, timestamp, position, rotation, velocity, aim, movement, weapon state, health, weapon
  ASSERT_EQ(first->values.size(), 10u);
  EXPECT_TRUE(first->values[1].Is<float>());
  EXPECT_TRUE(first->values[2].Is<Vec3>());
  EXPECT_TRUE(first->values[3].Is<Quat>());
  EXPECT_TRUE(first->values[4].Is<Vec3>());
  EXPECT_TRUE(first->values[5].Is<float>());
  EXPECT_TRUE(first->values[6].Is<std::uint8_t>());
  EXPECT_EQ(*first->values[7].As<std::uint8_t>(), static_cast<std::uint8_t>(PlayerState::Idle));
  EXPECT_EQ(*first->values[8].As<float>(), 100.0f);
  EXPECT_EQ(*first->values[9].As<std::int32_t>(), NetworkPlayer::NoWeaponID);

  // a stands still: ten quiet ticks on, only the flags byte (0) and the timestamp lead.
  writes_.clear();
  ASSERT_TRUE(FramesUntil([&] { return writes_.size() >= 12; }));
  const Write& quiet = writes_.back();
  EXPECT_EQ(*quiet.values[0].As<std::uint8_t>(), 0);
  EXPECT_EQ(quiet.values.size(), 7u);
  EXPECT_TRUE(quiet.values[1].Is<float>());
  EXPECT_TRUE(quiet.values[2].Is<float>());  // the aim angle follows at once
}

TEST_F(NetworkPlayerMatch, TheRemoteCopyFollowsTheOwnersPath) {
  const Vec3 start = OwnPosition(*a_);
  Walk(300, true);
  Walk(200, false);
  EXPECT_GT(Vec3::Distance(OwnPosition(*a_), start), 5) << "a did not walk";
  float worst = 0;
  for (const Vec3& seen : remotePath_) worst = std::max(worst, DistanceToPath(seen));
  EXPECT_LT(worst, 0.25f);
  // Once a stands, b shows it where it stands.
  EXPECT_LT(Vec3::Distance(RemotePosition(*b_), OwnPosition(*a_)), 0.05f);
}

TEST_F(NetworkPlayerMatch, WithAFullCountOfStatesTheOwnerClockDriftsAtTheCorrectionSpeed) {
  const NetworkPlayerRuntimeData& runtime = *RemoteOf(*b_)->RuntimeData();
  ASSERT_TRUE(FramesUntil([&] { return runtime.ReceivedStatesCounter() == a_->net->SerializationRate(); }));
  const auto estimate = [&] {
    return b_->With(
        [&](NetworkService&) { return runtime.approximateNetworkTimeOnOwner(Time::Current().realtimeSinceStartup()); });
  };
  const double step = NetworkPlayerData{}.timeCorrectionSpeed * kFrame;
  double previous = estimate();
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    const double now = estimate();
    // One frame of owner time, pulled by at most the correction towards the last timestamp.
    EXPECT_NEAR(now - previous, kFrame, step + 1e-4) << i;
    previous = now;
  }
}

TEST_F(NetworkPlayerMatch, ADeadRemotePlayersUpdatesAreIgnored) {
  NetworkPlayer* remote = RemoteOf(*b_);
  b_->With([&](NetworkService&) {
    remote->GetComponent<damage::PlayerDamageHandler>()->UpdateHealth(0);
    return 0;
  });
  const Vec3 before = RemotePosition(*b_);
  const float lastState = remote->RuntimeData()->MostRecentState().timestamp;
  Walk(300, true);
  EXPECT_EQ(RemotePosition(*b_), before);
  EXPECT_EQ(remote->RuntimeData()->MostRecentState().timestamp, lastState);
}

TEST_F(NetworkPlayerMatch, FireSyncIsActedOnOnlyFromTheOwner) {
  a_->With([](NetworkService&) {
    Own()->SwitchWeapon(3);
    return 0;
  });
  NetworkPlayer* remote = RemoteOf(*b_);
  ASSERT_TRUE(FramesUntil([&] { return remote->CurrentWeapon() != nullptr; }));
  EXPECT_EQ(remote->Weapon(), 3);
  // No weapon (-1) is refused and leaves the model shown.
  NetworkWeapon* shown = remote->CurrentWeapon();
  EXPECT_FALSE(b_->With([&](NetworkService&) { return remote->UpdateWeapons(NetworkPlayer::NoWeaponID); }));
  EXPECT_EQ(remote->CurrentWeapon(), shown);

  a_->With([](NetworkService&) {
    Own()->FireOverNetwork({0.5f, -0.25f}, 29, 90, {1, 2, 3}, Quat::Euler(0, 90, 0), 1.5f);
    return 0;
  });
  ASSERT_TRUE(FramesUntil([&] { return remote->CurrentWeapon()->ShotsFired() == 1; }));
  const RemoteShot& shot = remote->CurrentWeapon()->LastShot();
  EXPECT_EQ(shot.spread, (Vec2{0.5f, -0.25f}));
  EXPECT_EQ(shot.bulletsLeft, 29);
  EXPECT_EQ(shot.totalClipAmmo, 90);
  EXPECT_EQ(shot.firePosition, (Vec3{1, 2, 3}));
  EXPECT_EQ(shot.projectileLife, 1.5f);

  // The same call as the server would relay it from b, who does not own the player.
  b_->With([&](NetworkService& n) {
    LogCapture log;
    const NetView* view = remote->GetComponent<NetObject>()->View();
    view->Receive(NetworkPlayer::FireSyncKey,
                  {Value(Vec2{}), Value(std::int32_t{1}), Value(std::int32_t{1}), Value(Vec3{}),
                   Value(Quat::Identity()), Value(1.0f)},
                  RpcInfo{n.LocalActorNumber(), 0});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not own it"));
    return 0;
  });
  EXPECT_EQ(remote->CurrentWeapon()->ShotsFired(), 1);
}

TEST_F(NetworkPlayerMatch, ARemoteCopyHasNoCapsuleOrMovementAndTheOwnerHasBoth) {
  for (TestClient* c : {a_, b_}) {
    c->With([](NetworkService&) {
      for (NetworkPlayer* player : FindObjectsOfType<NetworkPlayer>())
        EXPECT_EQ(player->GetComponent<CharacterController>() != nullptr, player->IsMine());
      // The one movement drives the owner's capsule.
      const PlayerMovement* movement = PlayerMovement::Instance();
      EXPECT_TRUE(movement && movement->Controller.Get() == Own()->GetComponent<CharacterController>());
      EXPECT_EQ(static_cast<ILocalWeaponPlayer*>(NetworkPlayer::LocalPlayer()), ILocalWeaponPlayer::Current());
      return 0;
    });
  }
}

// Copies made while their owner's first updates are already gone stand still until the
// owner moves: they must be made where the owner stands.
TEST_F(NetworkPlayerMatch, EveryCopyStandsWhereItsOwnerStands) {
  TestClient& c = Guest("c", "Urban");
  Deploy(c);
  Seconds(1);
  std::map<int, Vec3> owners;
  for (TestClient* client : {a_, b_, &c})
    client->With([&](NetworkService& n) { return owners[n.LocalActorNumber()] = Own()->transform().position(); });
  for (TestClient* client : {a_, b_, &c}) {
    client->With([&](NetworkService&) {
      for (const NetworkPlayer* player : FindObjectsOfType<NetworkPlayer>())
        EXPECT_LT(Vec3::Distance(player->transform().position(), owners[player->OwnerActor()]), 0.05f)
            << "player " << player->OwnerActor() << " on " << client->context.Name();
      return 0;
    });
  }
}

TEST_F(NetworkPlayerMatch, TheOwnersFootstepsJumpAndLandAreSynthesisedClips) {
  Mixer mixer;
  AddSynthesisedClips(mixer);
  a_->With([&](NetworkService&) {
    const PlayerMovement* movement = PlayerMovement::Instance();
    EXPECT_TRUE(mixer.HasClip(movement->jumpSound.name));
    EXPECT_TRUE(mixer.HasClip(movement->landSound.name));
    const FootSteps* steps = movement->GetComponent<FootSteps>();
    EXPECT_FALSE(steps->ConcreteSounds.empty());
    for (const AudioClip& step : steps->ConcreteSounds) EXPECT_TRUE(mixer.HasClip(step.name)) << step.name;
    return 0;
  });
}

// The same two clients carrying the weapon catalogue, so their players spawn armed.
class ArmedNetworkPlayerMatch : public NetworkPlayerMatch {
protected:
  void SetUp() override {
    armed_ = true;
    NetworkPlayerMatch::SetUp();
  }
  // Player a presses Fire1 for one frame, as a tap on the fire button would.
  void FireOnce() {
    a_->With([](NetworkService&) {
      VirtualInput::Current().PressButton(InputAction::Fire);
      return 0;
    });
    Frames(1);
    a_->With([](NetworkService&) {
      VirtualInput::Current().ReleaseButton(InputAction::Fire);
      return 0;
    });
  }
};

TEST_F(ArmedNetworkPlayerMatch, TheOwnersLookWeaponAndShotsReachTheOtherPlayerThroughTheVirtualInput) {
  const int drawn = a_->With([](NetworkService&) {
    const PlayerWeaponHandler* handler = PlayerWeaponHandler::Instance();
    EXPECT_TRUE(handler && handler->IsSetup());
    const Weapon* weapon = handler ? handler->EquippedWeapon() : nullptr;
    return weapon ? weapon->WeaponID() : -1;
  });
  ASSERT_GE(drawn, 0);
  ASSERT_TRUE(FramesUntil([&] { return RemoteOf(*b_)->CurrentWeaponId() == drawn; }));
  a_->With([](NetworkService&) {
    VirtualInput& input = VirtualInput::Current();
    input.SetUsingController(true);
    input.SetAxis(InputAction::LookY, -1);  // the stick pulled back looks down
    return 0;
  });
  Frames(2);
  a_->With([](NetworkService&) {
    VirtualInput::Current().SetAxis(InputAction::LookY, 0);
    return 0;
  });
  const float pitch = a_->With([](NetworkService&) { return LocalPlayerLook::Instance()->LookAngle(); });
  EXPECT_GT(pitch, 10);
  ASSERT_TRUE(FramesUntil([&] { return std::fabs(RemoteOf(*b_)->AimAngle() - pitch) < 0.01f; }));
  FireOnce();
  ASSERT_TRUE(
      FramesUntil([&] { return RemoteOf(*b_)->CurrentWeapon() && RemoteOf(*b_)->CurrentWeapon()->ShotsFired() > 0; }));
}

TEST_F(ArmedNetworkPlayerMatch, AShotPlaysTheSynthesisedClipOfTheWeaponsKind) {
  Mixer mixer;
  AddSynthesisedClips(mixer);
  const std::string fireSound = a_->With([](NetworkService&) {
    AudioOutput::InstallCurrent(nullptr);  // a fresh recording of what the mixer would get
    const Weapon* weapon = PlayerWeaponHandler::Instance()->EquippedWeapon();
    return weapon ? weapon->FireSound : std::string();
  });
  EXPECT_TRUE(mixer.HasClip(fireSound)) << fireSound;
  const auto played = [&] {
    return a_->With([&](NetworkService&) {
      const auto& sounds = dynamic_cast<RecordingAudioOutput&>(AudioOutput::Current()).Played();
      return std::any_of(sounds.begin(), sounds.end(), [&](const PlayedSound& s) { return s.clip == fireSound; });
    });
  };
  EXPECT_FALSE(played());
  FireOnce();
  EXPECT_TRUE(FramesUntil(played, 100));
}

}  // namespace
}  // namespace brimhold::testing
