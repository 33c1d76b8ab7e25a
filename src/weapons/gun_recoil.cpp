/*
 * Works out the kick of each shot and times the cues of a reload. WeaponRecoil moves the camera
 * node, saves the present offsets as the base, rewinds the curves and draws a random kick, which
 * the gun's Update then plays out. The reload cues run as a task of their own and rely on the
 * order Awake sorted them into.
 */
#include "platform/engine/game_object.h"
#include "platform/math/random.h"
#include "platform/math/scalar.h"
#include "weapons/gun.h"
#include "weapons/weapon_rig.h"

namespace brimhold {
namespace {

constexpr float AimedKickScale = 0.3f;
constexpr float AimedSideKickScale = 0.5f;
constexpr float AimedTurnScale = 0.25f;
constexpr float HeadCueHold = 0.65f;

// A kick between 0.6 times the amplitude and the amplitude.
float Draw(float amplitude) { return RandomSource::Current().Range(0.6f * amplitude, amplitude); }

// Brings angles to the signed range, so 350 degrees reads as -10 and Sign tells which way the
// model leans.
Vec3 SignedAngles(Vec3 euler) { return {DeltaAngle(0, euler.x), DeltaAngle(0, euler.y), DeltaAngle(0, euler.z)}; }

}  // namespace

Vec3 Gun::CreateShotPosition(float amplitude, float recoilMultiplier) const {
  const Vec3 model = transform().localPosition;
  return {-Draw(amplitude) * Sign(model.x), -Draw(amplitude) * Sign(model.y),
          -(recoilMultiplier * GunValues().recoilPerShot)};
}

Quat Gun::CreateWeaponRotation(float amplitude, Vec3 currentAngles) const {
  return Quat::Euler(-Draw(amplitude) * Sign(currentAngles.x), -Draw(amplitude) * Sign(currentAngles.y),
                     -Draw(amplitude) * Sign(currentAngles.z));
}

void Gun::WeaponRecoil() {
  const GunData& gun = GunValues();
  const bool aimed = Aimed();
  const Vec3 model = transform().localPosition;
  if (Transform* node = Rig().CameraRecoilNode()) {
    const Vec3 e = node->localEulerAngles();
    // The bump adds to whatever turn is left from earlier shots, while the position below is set
    // afresh.
    node->localRotation = Quat::Euler(e.x - VerticalBump(), e.y, e.z);
    node->localPosition = {-Draw(gun.camRecoilAmplitude) * Sign(model.x), -Draw(gun.camRecoilAmplitude) * Sign(model.y),
                           -gun.camRecoilMultiplier};
  }
  originalOffset_ = TargetPosOffset;
  originalRot_ = TargetRotOffset;
  fireKeyFrame_ = 0;
  shotRecoil_ = CreateShotPosition(aimed ? gun.recoilAmplitude * AimedSideKickScale : gun.recoilAmplitude,
                                   RecoilMultiplier * (aimed ? AimedKickScale : 1.0f));
  if (!positionAfterFire.keys.empty()) {
    // The further the model already is from its pose, the less kick remains at the end.
    const float distance = Vec3::Distance(model, TargetLocalPos());
    const float ratio = gun.maxRecoilDist > 0 ? Clamp01(distance / gun.maxRecoilDist) : 1.0f;
    // With a maxRecoilDist of 0.1 and the model 0.025 away the ratio is 0.25, so a last key of 0.2
    // becomes 0.15. At the full distance or beyond, nothing remains.
    positionAfterFire.keys[lastPositionIndex_].value = startLastPositionKeyValue_ * (1 - ratio);
  }
  // Only the model's turn is skipped here; the camera and position kicks are already set.
  if (aimed && !gun.aimFireRotation) return;
  const float amplitude = aimed ? CurrentSpread() * AimedTurnScale : CurrentSpread();
  recoilRot_ = CreateWeaponRotation(amplitude, SignedAngles(transform().localEulerAngles()));
}

void Gun::BeginReload() {
  Weapon::BeginReload();
  if (!reloadComponents.empty()) StartTask(PlayReloadCues());
}

Task Gun::PlayReloadCues() {
  float previous = 0;
  for (const ReloadClipMember& cue : reloadComponents) {
    // Play times are fractions of the whole reload, so only the gap since the last cue is waited
    // for: cues at 0.2 and 0.6 of a 2 s reload wait 0.4 s and then 0.8 s.
    co_await WaitForSeconds((cue.playTime - previous) * ReloadTime());
    previous = cue.playTime;
    // A reload multiplier of 0.5 plays a scaled clip at double speed.
    if (!cue.playClip.empty())
      PlayClip(cue.playClip, cue.scalePlaySpeed && ReloadTimeMultiplier > 0 ? 1 / ReloadTimeMultiplier : 1.0f);
    if (cue.headReloadClipID > 0) Rig().SetHeadAnimationState(1);
  }
  co_await WaitForSeconds(HeadCueHold);
  Rig().SetHeadAnimationState(0);
}

}  // namespace brimhold
