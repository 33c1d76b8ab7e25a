#pragma once

#include <string>
#include <vector>

#include "platform/engine/handle.h"
#include "rules/fire_type.h"
#include "weapons/key_curve.h"
#include "weapons/projectile_info.h"
#include "weapons/weapon.h"

namespace brimhold {

class LocalBullet;

// A weapon that fires bullets. It reads the fire, reload, aim and fire-mode buttons, makes
// one local bullet per shot and reports it, kicks the model and the camera (recoil), grows
// the spread, flashes the muzzle and plays the reload cues.
class Gun : public Weapon {
public:
  // A sound and arms cue during a reload, at a fraction of the reload time.
  struct ReloadClipMember {
    float playTime = 0;
    int headReloadClipID = -1;
    std::string playClip;
    bool scalePlaySpeed = false;
  };

  static constexpr float MuzzleFlashTime = 0.03f;
  static constexpr float CameraRecoveryRate = 4.0f;

  std::vector<ReloadClipMember> reloadComponents;
  std::string Bullet = "LocalBullet";       // the bullet template
  std::string ShellCasing = "ShellCasing";  // thrown out to the right at each shot
  Handle<GameObject> MuzzleFlash;
  KeyCurve positionAfterFire{{{0, 0}, {0.2f, 0.75f}, {0.55f, 0.75f}, {1, 0.2f}}};
  KeyCurve rotationAfterFire{{{0, 0}, {0.27f, 0.558f}, {1, 1}}};

  FireType GunType() const { return gunType_; }
  int FireIndex() const { return fireIndex_; }
  float BumpPerShot() const { return GunValues().bumpPerShot; }
  // The camera's upward bump of the current shot: smaller with every shot of a sequence.
  float VerticalBump() const;
  bool IsFlashing() const { return flashing_; }
  Vec3 ShotRecoil() const { return shotRecoil_; }
  Quat RecoilRot() const { return recoilRot_; }
  Vec3 OriginalOffset() const { return originalOffset_; }
  float FireKeyFrame() const { return fireKeyFrame_; }
  float SettleValue() const;
  const LocalProjectileInfo& BulletInfo();

  void OnShotFire(Vec2 spread) override;
  void BeginReload() override;
  // The shot's bullets; the flight time to report.
  virtual float FireBullet(Vec2 spread);
  float FireOneShot(Vec2 spread);
  void Flash();
  void WeaponRecoil();
  // A random kick of the model: sideways and vertical against the side the model is on,
  // backward by the recoil multiplier.
  Vec3 CreateShotPosition(float amplitude, float recoilMultiplier) const;
  Quat CreateWeaponRotation(float amplitude, Vec3 currentAngles) const;

protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // The gun's authored values, the standard ones when the template has none.
  const GunData& GunValues() const { return Authored.gun ? *Authored.gun : standardGun_; }

private:
  void ReadButtons();
  void EjectShell();
  void CycleFireMode();
  void Recover(float deltaTime);
  void AdvanceCurves(float deltaTime);
  Task PlayReloadCues();

  FireType gunType_ = FireType::Auto;
  int fireIndex_ = -1;
  int maxIndex_ = 0;
  int lastPositionIndex_ = 0;
  float startLastPositionKeyValue_ = 0;
  float fireKeyFrame_ = 1;
  float endFireFrame_ = 1;
  bool flashing_ = false;
  double flashingStamp_ = 0;
  Quat originalRot_ = Quat::Identity();
  Quat recoilRot_ = Quat::Identity();
  Vec3 shotRecoil_;
  Vec3 originalOffset_;
  float lifeTime_ = 0;
  bool bulletInfoMade_ = false;
  LocalProjectileInfo bulletInfo_;
  GunData standardGun_;
};

// Spawns a bullet of the template from its pool at the pose and gives it the shooter and
// the weapon's reach; null when the template does not make a local bullet.
LocalBullet* SpawnLocalBullet(const std::string& templateName, const Weapon& weapon, Vec3 position, Quat rotation);

}  // namespace brimhold
