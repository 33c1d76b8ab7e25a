#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "rules/weapon_data.h"
#include "weapons/projectile_info.h"

namespace brimhold {

class AudioSource;

// One shot of another player, as its owner relayed it.
struct RemoteShot {
  Vec2 spread;
  std::int32_t bulletsLeft = 0;
  std::int32_t totalClipAmmo = 0;
  Vec3 firePosition;
  Quat fireRotation = Quat::Identity();
  float projectileLife = 0;
};

// The model of a weapon in another player's hands, one template per weapon id. Its shots
// are only a show: the fire sound at the shooter, and what the kind of model adds. When the
// player's body goes limp the model drops as a loose body; when the player stands again it
// goes back into the hand.
class NetworkWeapon : public Component {
public:
  const WeaponData* SourceWeapon = nullptr;
  Handle<AudioSource> Source;  // the player's shared firing source
  Vec3 localPos;
  Quat localRot = Quat::Identity();
  Vec3 localScale{1, 1, 1};

  // Takes the source (the player's own when none is given) and puts the model in the hand.
  void Setup(AudioSource* source);
  void UpdateWeapon(const WeaponData* newWeapon);
  // The definition's weapon id, or -1 without a definition.
  int WeaponID() const { return SourceWeapon ? SourceWeapon->ID() : -1; }
  const ProjectileInfo& BulletInfo() const { return bulletInfo_; }

  // The shot's sound; the kinds of model add their bullet or grenade.
  virtual void Fire(const RemoteShot& shot);
  const RemoteShot& LastShot() const { return lastShot_; }
  int ShotsFired() const { return shotsFired_; }

  void SetRagdolled(bool ragdolled);
  bool Ragdolled() const { return ragdolled_; }

protected:
  void Start() override;
  // Follows the body: limp with it, back in the hand when it stands.
  void Update() override;

  ProjectileInfo bulletInfo_;

private:
  RemoteShot lastShot_;
  int shotsFired_ = 0;
  bool ragdolled_ = false;
};

// A gun in another player's hands: each shot flashes the muzzle and sends a harmless bullet
// from the fire point along the shooter's aim, lasting as long as the shooter's bullet flew.
class NetworkGun : public NetworkWeapon {
public:
  static constexpr float FlashTime = 0.04f;

  Handle<GameObject> muzzleFlash;
  Handle<GameObject> firePoint;
  std::string bullet = "Bullet";  // a visual bullet template
  bool IsFlashing() const { return flashing_; }

  void Fire(const RemoteShot& shot) override;

protected:
  void OnEnable() override;
  void Update() override;

private:
  bool flashing_ = false;
  double lastFlash_ = 0;
};

// A launcher in another player's hands: each shot throws a harmless copy of the grenade
// from where the shooter's left, whose explosion is only an effect.
class NetworkLauncher : public NetworkWeapon {
public:
  std::string GrenadeName = "Grenade";
  Handle<GameObject> FirePoint;

  void Fire(const RemoteShot& shot) override;
};

}  // namespace brimhold
