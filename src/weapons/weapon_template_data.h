#pragma once

#include <optional>
#include <string>
#include <vector>

#include "weapons/attachment_type.h"
#include "weapons/fire_type.h"
#include "weapons/weapon_kind.h"
#include "weapons/weapon_type.h"

namespace brimhold {

// The authored values of one first-person weapon template, as the catalogue files hold them.
// The weapon component copies them when it is built; the defaults are the component's own.

// Rounds, reserve and reloads (not used by knives).
struct MagazineData {
  int bulletsPerClip = 30;              // rounds in a full magazine
  int startingClips = 5;                // reserve magazines given at set-up
  float reloadTime = 4.0f;              // seconds
  float singleReloadInsertTime = 0.8f;  // seconds to insert one round
  bool chamberRound = true;             // one extra round in the chamber
  bool singleReload = false;            // reload inserts one round at a time
  bool usesClips = true;                // reserve kept as magazines rather than one pool
};

// How far shots stray (at the hip; aiming divides, running multiplies).
struct SpreadData {
  float hipBaseSpread = 0.1f;
  float hipMaxSpread = 1.5f;
  float hipSpreadPerShot = 0.4f;
  float aimedAccuracyDivisor = 2.5f;
  float runAccuracyMultiplier = 2.0f;
};

// The aimed holding position.
struct AimData {
  float fovAimed = 52.0f;     // degrees
  bool aimAnimation = false;  // the fire animation still plays when aimed
};

// Fire modes and recoil of guns and shotguns.
struct GunData {
  FireType fireMode = FireType::Auto;  // also the highest mode the gun cycles to
  int shotsPerBurst = 3;
  float vbMultiplier = 3.0f;
  float vpDecay = 0.5f;
  float bumpPerShot = 0.05f;
  bool aimFireRotation = true;
  bool useParentRotationForAimedFire = false;
  float maxRecoilDist = 0.03f;
  float camRecoilAmplitude = 0.005f;
  float camRecoilMultiplier = 0.05f;
  float recoilPerShot = 0.02f;
  float recoilAmplitude = 0.001f;
};

struct ShotgunData {
  int shotsPerShell = 4;           // pellets per shot
  float shotgunBulletLife = 0.5f;  // flight time reported to other players
};

// The wind-up of a launcher and the projectile it throws.
struct LauncherData {
  float weaponDelay = 0.4f;      // seconds between the press and the throw
  bool onHit = false;            // explodes at first contact instead of after the fuse
  int timer = 10;                // fuse in whole seconds
  float explosionRadius = 8.5f;  // metres
};

// One attachment slot the weapon supports: its options (attachment ids, menu order) and its
// default, if any.
struct AttachmentTypeIds {
  AttachmentType Type = AttachmentType::Sight;
  std::vector<int> Options;
  std::optional<int> Default;
};

struct WeaponTemplateData {
  int WeaponID = 0;
  std::string WeaponName;
  WeaponType Type = WeaponType::Gun;
  WeaponKind Kind = WeaponKind::Gun;

  float damage = 20.0f;
  float fireRate = 0.1f;  // seconds between two shots
  float impactForce = 15.0f;
  float penetrationMultiplier = 1.0f;
  float projectileSpeed = 600.0f;         // metres per second
  float maxRange = 300.0f;                // metres the bullet's ray reaches
  float runSmooth = 4.0f;                 // easing speed of the hip and run poses
  float smooth = 10.0f;                   // easing speed of the aimed pose
  float correctRotationThreshold = 1.0f;  // degrees

  MagazineData magazine;
  SpreadData spread;
  AimData aim;
  std::optional<GunData> gun;            // guns and shotguns
  std::optional<ShotgunData> shotgun;    // shotguns
  std::optional<LauncherData> launcher;  // launchers

  std::vector<AttachmentTypeIds> AllAttachments;  // supported slots in menu order
  std::vector<int> ExistingAttachments;  // attachments whose models are built into the weapon
};

}  // namespace brimhold
