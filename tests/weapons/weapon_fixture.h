#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "match/event_handler.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine_fixture.h"
#include "platform/math/random.h"
#include "weapons/gun_animation.h"
#include "weapons/local_weapon_player.h"
#include "weapons/weapon.h"
#include "weapons/weapon_rig.h"

namespace brimhold::testing {

// Stands in for the local networked player: keeps every state and shot it is told.
class RecordingWeaponPlayer : public ILocalWeaponPlayer {
public:
  struct Shot {
    Vec2 spread;
    int bulletsLeft;
    int totalClipAmmo;
    float projectileLife;
  };

  void SetWeaponState(PlayerState state) override { states.push_back(state); }
  void FireOverNetwork(Vec2 spread, int bulletsLeft, int totalClipAmmo, Vec3, Quat, float projectileLife) override {
    shots.push_back({spread, bulletsLeft, totalClipAmmo, projectileLife});
  }

  std::vector<PlayerState> states;
  std::vector<Shot> shots;
};

// A weapon whose shot only notes when it left and reports itself, as guns will.
class ShotRecordingWeapon : public Weapon {
public:
  void OnShotFire(Vec2 spread) override {
    Weapon::OnShotFire(spread);
    shotTimes.push_back(Time::Current().time());
    FireOverNetwork(spread, 0.05f);
  }
  std::vector<double> shotTimes;
};

// How a test weapon is authored before it wakes.
struct WeaponSpec {
  float fireRate = 0.1f;
  int bulletsPerClip = 30;
  int startingClips = 5;
  float reloadTime = 2.0f;
  float singleReloadInsertTime = 0.8f;
  bool singleReload = false;
  bool usesClips = true;
  bool chamberRound = true;
  WeaponType type = WeaponType::Gun;
  bool withAnimation = true;
  // Anything else to author before the weapon wakes.
  std::function<void(Weapon&)> author;
};

// A client with a standalone rig, a recording networked player and seeded draws; weapons
// are built on inactive objects so their authored values are in place when they wake.
class WeaponTest : public EngineTest {
protected:
  WeaponTest() {
    IWeaponRig::InstallCurrent(&rig_);
    ILocalWeaponPlayer::InstallCurrent(&player_);
    RandomSource::InstallCurrent(std::make_unique<SeededRandom>(1234));
    fireListener_ = EventHandler::OnWeaponFire().Add([this](Weapon&, bool) { ++fireEvents_; });
    fireEndListener_ = EventHandler::OnWeaponFireEnd().Add([this](Weapon&) { ++fireEndEvents_; });
  }
  // The rig and the player go before the client does.
  ~WeaponTest() override {
    ILocalWeaponPlayer::InstallCurrent(nullptr);
    IWeaponRig::InstallCurrent(nullptr);
  }

  // Builds a weapon from these settings on an inactive object and wakes it; it is drawn but may
  // not fire yet and holds no rounds.
  template <class W = ShotRecordingWeapon> W* BuildWeapon(const WeaponSpec& spec = {}) {
    GameObject* object = GameObject::Create("weapon");
    object->SetActive(false);
    auto* weapon = object->AddComponent<W>();
    WeaponTemplateData& authored = weapon->Authored;
    authored.WeaponName = "Test weapon";
    authored.fireRate = spec.fireRate;
    authored.magazine.bulletsPerClip = spec.bulletsPerClip;
    authored.magazine.startingClips = spec.startingClips;
    authored.magazine.reloadTime = spec.reloadTime;
    authored.magazine.singleReloadInsertTime = spec.singleReloadInsertTime;
    authored.magazine.singleReload = spec.singleReload;
    authored.magazine.usesClips = spec.usesClips;
    authored.magazine.chamberRound = spec.chamberRound;
    authored.Type = spec.type;
    if (spec.withAnimation) GameObject::Create("animation", &object->transform())->AddComponent<GunAnimation>();
    if (spec.author) spec.author(*weapon);
    object->SetActive(true);
    return weapon;
  }

  // A weapon built, set up from the loadout and ready to fire.
  template <class W = ShotRecordingWeapon>
  W* MakeWeapon(const WeaponSpec& spec = {}, const WeaponLoadout& weaponLoadout = {}) {
    W* weapon = BuildWeapon<W>(spec);
    weapon->Setup(weaponLoadout);
    Frames(6);  // firing is allowed 0.1 s after the draw
    return weapon;
  }

  double Now() const { return Time::Current().time(); }
  // Frames until the game time has passed `seconds` more.
  void Wait(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  StandaloneWeaponRig rig_;
  RecordingWeaponPlayer player_;
  int fireEvents_ = 0;
  int fireEndEvents_ = 0;
  Registration fireListener_, fireEndListener_;
};

}  // namespace brimhold::testing
