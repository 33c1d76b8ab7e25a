#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "rules/attachment_type.h"
#include "rules/fire_type.h"
#include "rules/value_range.h"
#include "rules/weapon_type.h"

namespace brimhold {

// The authored values of one first-person weapon template, as the catalogue
// files hold them. The weapon component holds them as they are.

// Each section's statistics are declared once, in its table below: the key in
// the data file, the member, the standard value (what a section starts with,
// and what a file that leaves an optional statistic out gets), whether a file
// must write it, and the range it must lie in. The constructors set the
// standards from the tables; the reader reads through them.

// Rounds, reserve and reloads (not used by knives).
struct MagazineData {
  MagazineData();
  int bulletsPerClip;            // rounds in a full magazine
  int startingClips;             // reserve magazines given at set-up
  float reloadTime;              // seconds
  float singleReloadInsertTime;  // seconds to insert one round
  bool chamberRound;             // one extra round in the chamber
  bool singleReload;             // reload inserts one round at a time
  bool usesClips;                // reserve kept as magazines rather than one pool
};

// One round at a time cannot go with a reserve kept as magazines.
inline bool ReloadKindIsConsistent(const MagazineData& magazine) {
  return !(magazine.singleReload && magazine.usesClips);
}

// How far shots stray (at the hip; aiming divides, running multiplies).
struct SpreadData {
  SpreadData();
  float hipBaseSpread;
  float hipMaxSpread;
  float hipSpreadPerShot;
  float aimedAccuracyDivisor;
  float runAccuracyMultiplier;
};

// The aimed holding position.
struct AimData {
  AimData();
  float fovAimed;     // degrees
  bool aimAnimation;  // the fire animation still plays when aimed
  bool scoped;        // aimed through a scope: the full-screen overlay instead of the weapon
};

// Fire modes and recoil of guns and shotguns.
struct GunData {
  // Seconds a bullet flies before it goes.
  static constexpr float BulletLifeSeconds = 1;
  GunData();
  FireType fireMode;  // also the highest mode the gun cycles to
  int shotsPerBurst;
  float vbMultiplier;
  float vpDecay;
  float bumpPerShot;
  bool aimFireRotation;
  bool useParentRotationForAimedFire;
  float maxRecoilDist;
  float camRecoilAmplitude;
  float camRecoilMultiplier;
  float recoilPerShot;
  float recoilAmplitude;
};

struct ShotgunData {
  ShotgunData();
  int shotsPerShell;        // pellets per shot
  float shotgunBulletLife;  // flight time reported to other players
};

// The wind-up of a launcher and the projectile it throws.
struct LauncherData {
  // Seconds an impact projectile that touches nothing flies before it goes.
  static constexpr float ImpactProjectileLifeSeconds = 15;
  LauncherData();
  float weaponDelay;      // seconds between the press and the throw
  bool onHit;             // explodes at first contact instead of after the fuse
  int timer;              // fuse in whole seconds
  float explosionRadius;  // metres
};

// One attachment slot the weapon supports: its options (attachment ids, menu
// order) and its default, if any.
struct AttachmentTypeIds {
  AttachmentType Type = AttachmentType::Sight;
  std::vector<int> Options;
  std::optional<int> Default;
};

struct WeaponTemplateData {
  WeaponTemplateData();
  int WeaponID = 0;
  std::string WeaponName;
  WeaponType Type = WeaponType::Gun;

  float damage;
  float fireRate;  // seconds between two shots
  float impactForce;
  float penetrationMultiplier;
  float projectileSpeed;           // metres per second
  float maxRange;                  // metres the bullet's ray reaches
  float runSmooth;                 // easing speed of the hip and run poses
  float smooth;                    // easing speed of the aimed pose
  float correctRotationThreshold;  // degrees

  MagazineData magazine;
  SpreadData spread;
  AimData aim;
  std::optional<GunData> gun;            // guns and shotguns
  std::optional<ShotgunData> shotgun;    // shotguns
  std::optional<LauncherData> launcher;  // launchers

  std::vector<AttachmentTypeIds> AllAttachments;  // supported slots in menu order
  std::vector<int> ExistingAttachments;           // attachments whose models are built into the weapon
};

// Numbers have a range; flags and enumerations need none.
struct NoRange {};
template <class T> using StatisticRange =
    std::conditional_t<std::is_same_v<T, int> || std::is_same_v<T, float>, ValueRange<T>, NoRange>;

template <class Section, class T> struct Statistic {
  std::string_view key;
  T Section::*member;
  T standard;
  bool required;
  StatisticRange<T> range;
};

inline constexpr bool MustBeWritten = true;
inline constexpr bool MayBeLeftOut = false;

// One table row; the member's type decides the statistic's.
template <class Section, class T>
constexpr Statistic<Section, T> WeaponStat(std::string_view key, T Section::*member, std::type_identity_t<T> standard,
                                           bool required, StatisticRange<T> range = {}) {
  return {key, member, standard, required, range};
}

inline constexpr std::tuple WeaponStatistics{
    WeaponStat("damage", &WeaponTemplateData::damage, 20.0f, MustBeWritten, Above(0.0f, 10000.0f)),
    WeaponStat("fireRate", &WeaponTemplateData::fireRate, 0.1f, MustBeWritten, Above(0.0f, 60.0f)),
    WeaponStat("impactForce", &WeaponTemplateData::impactForce, 15.0f, MustBeWritten, Between(0.0f, 10000.0f)),
    WeaponStat("penetrationMultiplier", &WeaponTemplateData::penetrationMultiplier, 1.0f, MustBeWritten,
               Between(0.0f, 100.0f)),
    WeaponStat("projectileSpeed", &WeaponTemplateData::projectileSpeed, 600.0f, MustBeWritten, Above(0.0f, 10000.0f)),
    WeaponStat("maxRange", &WeaponTemplateData::maxRange, 300.0f, MayBeLeftOut, Above(0.0f, 10000.0f)),
    WeaponStat("runSmooth", &WeaponTemplateData::runSmooth, 4.0f, MayBeLeftOut, Above(0.0f, 1000.0f)),
    WeaponStat("smooth", &WeaponTemplateData::smooth, 10.0f, MayBeLeftOut, Above(0.0f, 1000.0f)),
    WeaponStat("correctRotationThreshold", &WeaponTemplateData::correctRotationThreshold, 1.0f, MayBeLeftOut,
               Above(0.0f, 180.0f)),
};

inline constexpr std::tuple MagazineStatistics{
    WeaponStat("bulletsPerClip", &MagazineData::bulletsPerClip, 30, MustBeWritten, Between(1, 1000)),
    WeaponStat("startingClips", &MagazineData::startingClips, 5, MustBeWritten, Between(0, 100)),
    WeaponStat("reloadTime", &MagazineData::reloadTime, 4.0f, MustBeWritten, Above(0.0f, 60.0f)),
    WeaponStat("singleReloadInsertTime", &MagazineData::singleReloadInsertTime, 0.8f, MayBeLeftOut, Above(0.0f, 60.0f)),
    WeaponStat("chamberRound", &MagazineData::chamberRound, true, MayBeLeftOut),
    WeaponStat("singleReload", &MagazineData::singleReload, false, MayBeLeftOut),
    WeaponStat("usesClips", &MagazineData::usesClips, true, MayBeLeftOut),
};

inline constexpr std::tuple SpreadStatistics{
    WeaponStat("hipBaseSpread", &SpreadData::hipBaseSpread, 0.1f, MustBeWritten, Between(0.0f, 90.0f)),
    WeaponStat("hipMaxSpread", &SpreadData::hipMaxSpread, 1.5f, MustBeWritten, Between(0.0f, 90.0f)),
    WeaponStat("hipSpreadPerShot", &SpreadData::hipSpreadPerShot, 0.4f, MustBeWritten, Between(0.0f, 90.0f)),
    WeaponStat("aimedAccuracyDivisor", &SpreadData::aimedAccuracyDivisor, 2.5f, MustBeWritten, Above(0.0f, 100.0f)),
    WeaponStat("runAccuracyMultiplier", &SpreadData::runAccuracyMultiplier, 2.0f, MustBeWritten, Above(0.0f, 100.0f)),
};

inline constexpr std::tuple AimStatistics{
    WeaponStat("fovAimed", &AimData::fovAimed, 52.0f, MustBeWritten, Between(5.0f, 90.0f)),
    WeaponStat("aimAnimation", &AimData::aimAnimation, false, MayBeLeftOut),
    WeaponStat("scoped", &AimData::scoped, false, MayBeLeftOut),
};

inline constexpr std::tuple GunStatistics{
    WeaponStat("fireMode", &GunData::fireMode, FireType::Auto, MustBeWritten),
    WeaponStat("shotsPerBurst", &GunData::shotsPerBurst, 3, MayBeLeftOut, Between(1, 100)),
    WeaponStat("vbMultiplier", &GunData::vbMultiplier, 3.0f, MayBeLeftOut, Between(0.0f, 100.0f)),
    WeaponStat("vpDecay", &GunData::vpDecay, 0.5f, MayBeLeftOut, Between(0.0f, 100.0f)),
    WeaponStat("bumpPerShot", &GunData::bumpPerShot, 0.05f, MayBeLeftOut, Between(0.0f, 10.0f)),
    WeaponStat("aimFireRotation", &GunData::aimFireRotation, true, MayBeLeftOut),
    WeaponStat("useParentRotationForAimedFire", &GunData::useParentRotationForAimedFire, false, MayBeLeftOut),
    WeaponStat("maxRecoilDist", &GunData::maxRecoilDist, 0.03f, MayBeLeftOut, Above(0.0f, 10.0f)),
    WeaponStat("camRecoilAmplitude", &GunData::camRecoilAmplitude, 0.005f, MayBeLeftOut, Between(0.0f, 10.0f)),
    WeaponStat("camRecoilMultiplier", &GunData::camRecoilMultiplier, 0.05f, MayBeLeftOut, Between(0.0f, 10.0f)),
    WeaponStat("recoilPerShot", &GunData::recoilPerShot, 0.02f, MayBeLeftOut, Between(0.0f, 10.0f)),
    WeaponStat("recoilAmplitude", &GunData::recoilAmplitude, 0.001f, MayBeLeftOut, Between(0.0f, 10.0f)),
};

inline constexpr std::tuple ShotgunStatistics{
    WeaponStat("shotsPerShell", &ShotgunData::shotsPerShell, 4, MustBeWritten, Between(1, 100)),
    WeaponStat("shotgunBulletLife", &ShotgunData::shotgunBulletLife, 0.5f, MayBeLeftOut, Above(0.0f, 10.0f)),
};

inline constexpr std::tuple LauncherStatistics{
    WeaponStat("weaponDelay", &LauncherData::weaponDelay, 0.4f, MayBeLeftOut, Between(0.0f, 10.0f)),
    WeaponStat("onHit", &LauncherData::onHit, false, MustBeWritten),
    WeaponStat("timer", &LauncherData::timer, 10, MayBeLeftOut, Between(1, 60)),
    WeaponStat("explosionRadius", &LauncherData::explosionRadius, 8.5f, MayBeLeftOut, Above(0.0f, 100.0f)),
};

// Sets every statistic of a table to its standard.
template <class Table, class Section> constexpr void SetStandards(const Table& table, Section& section) {
  std::apply([&](const auto&... stat) { ((section.*stat.member = stat.standard), ...); }, table);
}

inline WeaponTemplateData::WeaponTemplateData() { SetStandards(WeaponStatistics, *this); }
inline MagazineData::MagazineData() { SetStandards(MagazineStatistics, *this); }
inline SpreadData::SpreadData() { SetStandards(SpreadStatistics, *this); }
inline AimData::AimData() { SetStandards(AimStatistics, *this); }
inline GunData::GunData() { SetStandards(GunStatistics, *this); }
inline ShotgunData::ShotgunData() { SetStandards(ShotgunStatistics, *this); }
inline LauncherData::LauncherData() { SetStandards(LauncherStatistics, *this); }

}  // namespace brimhold
