/*
 * Checks what one client shows of another player's weapon: its shots, its tracers, its thrown
 * copies, and the model's fall at death and return at respawn. The first player a_ holds a weapon
 * and relays shots through its NetworkPlayer, and the results are read on b_. They have to cross
 * the network first, so the tests wait with FramesUntil before they look.
 */
#include <gtest/gtest.h>

#include <optional>

#include "../damage/damage_match_fixture.h"
#include "equipment/network_weapon.h"
#include "platform/engine/clock.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"
#include "weapons/grenade.h"
#include "weapons/projectile.h"

namespace brimhold::testing {
namespace {

constexpr int Carbine = 20;
constexpr int FragGrenade = 4;

// Three armed players; what the others' clients show of the first one's weapon.
class RemoteWeapons : public DamageMatch {
protected:
  void SetUp() override {
    // Set ahead of the base set-up so that it can take effect there.
    armed_ = true;
    DamageMatch::SetUp();
  }

  // Waits until b_ shows the weapon, not merely until the player holds it. A failed ASSERT leaves
  // only this helper and the test runs on, so the tests check the model again before using it.
  void Hold(TestClient& player, int weaponId) {
    HoldOnly(player, weaponId);
    ASSERT_TRUE(FramesUntil([&] { return Model(*b_, player) && Model(*b_, player)->WeaponID() == weaponId; }));
  }

  // Null while the viewer shows no model for the player, so callers test the result first.
  NetworkWeapon* Model(TestClient& viewer, TestClient& player) { return ShownModel(viewer, player); }

  // The shooter relays a shot as its weapon does.
  void Relay(TestClient& shooter, Vec3 from, Quat towards, float life) {
    shooter.With([&](NetworkService&) {
      // The last argument is the flight time of the shooter's bullet in seconds: 0.05 ends a
      // tracer after 0.05 s, and the launcher test passes 0.
      NetworkPlayer::LocalPlayer()->FireOverNetwork({0, 0}, 29, 60, from, towards, life);
      return 0;
    });
  }

  int SoundsOn(TestClient& client, std::string_view clip) {
    return client.With([&](NetworkService&) {
      int count = 0;
      // The cast is unchecked, so it needs a client whose current audio output is a
      // RecordingAudioOutput.
      for (const PlayedSound& sound : static_cast<RecordingAudioOutput&>(AudioOutput::Current()).Played())
        count += sound.clip == clip;
      return count;
    });
  }

  double Now(TestClient& client) {
    return client.With([](NetworkService&) { return Time::Current().time(); });
  }
};

TEST_F(RemoteWeapons, ARemoteBurstSoundsEachShotFlashesBrieflyAndSendsTracersThatEndWhereTheBulletStopped) {
  Hold(*a_, Carbine);
  auto* gun = dynamic_cast<NetworkGun*>(Model(*b_, *a_));
  ASSERT_NE(gun, nullptr);
  // A turn of 90 degrees about y points along +x, which is why the tracer's x velocity must be
  // positive below.
  const Quat aim = Quat::Euler(0, 90, 0);
  for (int shot = 0; shot < 10; ++shot) {
    Relay(*a_, {1, 2, 3}, aim, 0.05f);
    Frames(3);
  }
  ASSERT_TRUE(FramesUntil([&] { return gun->ShotsFired() == 10; }));
  EXPECT_EQ(SoundsOn(*b_, "gunshot-gun"), 10);
  EXPECT_TRUE(gun->IsFlashing());
  const double last = Now(*b_);
  // The last tracer leaves the model's muzzle along the shooter's aim.
  const std::vector<Bullet*> tracers = b_->With([](NetworkService&) { return FindObjectsOfType<Bullet>(); });
  ASSERT_FALSE(tracers.empty());
  EXPECT_GT(tracers.back()->Velocity().x, 0);
  ASSERT_TRUE(FramesUntil([&] { return !gun->IsFlashing(); }));
  // The extra 0.021 s allows for about one frame, since the end of the flash is noticed only after
  // a frame has run.
  EXPECT_LE(Now(*b_) - last, NetworkGun::FlashTime + 0.021);
  Frames(3);  // 0.05 s of flight, as the shooter's bullet took to its last hit
  EXPECT_TRUE(b_->With([](NetworkService&) { return FindObjectsOfType<Bullet>().empty(); }));
}

TEST_F(RemoteWeapons, ARemoteLauncherThrowsAHarmlessCopyFromWhereTheShooterThrew) {
  Hold(*a_, FragGrenade);
  ASSERT_NE(dynamic_cast<NetworkLauncher*>(Model(*b_, *a_)), nullptr);
  Relay(*a_, {5, 3, 5}, Quat::Identity(), 0);
  ASSERT_TRUE(
      FramesUntil([&] { return b_->With([](NetworkService&) { return !FindObjectsOfType<Grenade>().empty(); }); }));
  const Grenade* copy = b_->With([](NetworkService&) { return FindObjectsOfType<Grenade>()[0]; });
  // The cast has to fail: the copy must not be of the LocalGrenade type.
  EXPECT_EQ(dynamic_cast<const LocalGrenade*>(copy), nullptr);
  EXPECT_EQ(copy->timer, 3);
  // Compared as soon as the copy is found, before further frames can carry it away from its start.
  EXPECT_LT(Vec3::Distance(copy->Position(), {5, 3, 5}), 1e-4f);  // where it left
  EXPECT_EQ(SoundsOn(*b_, "gunshot-launcher"), 1);
}

TEST_F(RemoteWeapons, TheModelDropsWhenThePlayerDiesAndReturnsToTheHandWhenItLivesAgain) {
  Hold(*a_, Carbine);
  const Handle<NetworkWeapon> model = Model(*b_, *a_);
  ASSERT_TRUE(model);
  // The position relative to the parent is kept, because the world position changes with wherever
  // the player respawns.
  const Vec3 inHand = b_->With([&](NetworkService&) { return model->transform().localPosition; });
  Hit(*c_, *a_, 100);
  ASSERT_TRUE(FramesUntil([&] { return model->Ragdolled(); }));
  const float held = b_->With([&](NetworkService&) { return model->transform().position().y; });
  Frames(25);
  EXPECT_LT(b_->With([&](NetworkService&) { return model->transform().position().y; }), held - 0.3f);
  Respawn(*a_);
  // The model may be a new object after the respawn, so it is looked up afresh on each try and
  // tested for null before use.
  ASSERT_TRUE(FramesUntil([&] {
    NetworkWeapon* shown = Model(*b_, *a_);
    return shown && !shown->Ragdolled() && Copy(*b_, *a_) && !Copy(*b_, *a_)->Dead();
  }));
  NetworkWeapon* shown = Model(*b_, *a_);
  EXPECT_LT(Vec3::Distance(shown->transform().localPosition, inHand), 1e-4f);
}

TEST_F(RemoteWeapons, AGunModelWithoutABulletIsLoggedAndDestroyed) {
  std::optional<LogCapture> log;
  const Handle<NetworkGun> gun = b_->With([&](NetworkService&) {
    log.emplace();
    GameObject* object = GameObject::Create("model");
    // Kept inactive until the bullet name is cleared, so that the gun first becomes active without
    // one.
    object->SetActive(false);
    auto* made = object->AddComponent<NetworkGun>();
    made->bullet.clear();
    object->SetActive(true);
    // A Handle is returned because the object is expected to be gone a frame later, when a raw
    // pointer could not be tested.
    return Handle<NetworkGun>(made);
  });
  Frames(1);
  EXPECT_FALSE(gun);
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace brimhold::testing
