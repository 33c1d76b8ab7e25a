/*
 * Chooses between the hip, aim and run positions and sets what follows from each: target pose,
 * field of view, easing speed, weapon bob, reported player state and spread scaling. Requests pass
 * through ApplyPosition, which drops repeats, to SetPosition, which stores the targets and raises
 * the aim event. Apart from MoveDefaultPosition, nothing here moves the model.
 */
#include <string>

#include "match/event_handler.h"
#include "platform/log/log.h"
#include "weapons/weapon.h"
#include "weapons/weapon_rig.h"

namespace brimhold {
namespace {

constexpr float AimedIdleBob = 0.0001f;
constexpr float AimedWalkBob = 0.001f;

}  // namespace

// Follows the target position, so spread limits change as soon as a move is requested, not when
// the pose arrives. A hip value of 2 becomes 3 when running with multiplier 1.5, and 0.5 when
// aimed with divisor 4.
float Weapon::PositionedSpread(float hipValue) const {
  if (targetPosition_ == Position::Run) return hipValue * Authored.spread.runAccuracyMultiplier;
  if (targetPosition_ == Position::Aim) return hipValue / Authored.spread.aimedAccuracyDivisor;
  return hipValue;
}

float Weapon::CurrentBaseSpread() const {
  return PositionedSpread(Authored.spread.hipBaseSpread * BaseSpreadMultiplier);
}

float Weapon::CurrentMaxSpread() const { return PositionedSpread(Authored.spread.hipMaxSpread * MaxSpreadMultiplier); }

float Weapon::CurrentSpreadPerShot() const {
  return PositionedSpread(Authored.spread.hipSpreadPerShot * SpreadPerShotMultiplier);
}

void Weapon::UpdateTargetPosition(bool run) {
  // Reloading or being disabled forces the hip pose. Otherwise queued shots and aiming both take
  // precedence over running.
  if (Reloading() || disabled_)
    ApplyPosition(Position::Default);
  else if (GoingToFire() || !run || Aimed())
    ApplyPosition(Aimed() ? Position::Aim : Position::Default);
  else
    ApplyPosition(Position::Run);
}

void Weapon::ApplyPosition(Position position) {
  // The flag lets the first request through even when it is Default, the initial value of
  // targetPosition_; without it the hip targets would not be set.
  if (setupTargetPosition_ && position == targetPosition_) return;
  setupTargetPosition_ = true;
  targetPosition_ = position;
  SetPosition(position);
}

void Weapon::SetPosition(Position position) {
  switch (position) {
    case Position::Aim:
      // A disabled weapon still gets its pose and field of view targets, but leaves the rig's bob
      // and the reported state alone.
      if (!disabled_) {
        SetWeaponBob(AimedIdleBob, AimedWalkBob);
        SyncState(PlayerState::Aimed);
        currentSmooth_ = Authored.smooth;
      }
      SetFOV(Authored.aim.fovAimed * ZoomMultiplier);
      if (const SightAttachmentData* sight = GetAimAttachmentData())
        SetTargetLocation(sight->AimPosition, sight->AimRotation);
      else
        SetTargetLocation(AimedPosition, AimedRotation);
      break;
    case Position::Default:
      SetFOV(HipFieldOfView);
      SetTargetLocation(DefaultPosition, DefaultRotation);
      if (!disabled_) {
        SetWeaponBob(defaultSway_, walkSway_);
        SyncState(GetCurrentState());
        currentSmooth_ = Authored.runSmooth;
      }
      break;
    case Position::Run:
      SetFOV(HipFieldOfView);
      SetTargetLocation(RunPosition, Quat::Euler(RunRotation));
      if (!disabled_) {
        SyncState(PlayerState::Running);
        currentSmooth_ = Authored.runSmooth;
      }
      break;
    default:
      LogError("Unknown weapon position " + std::to_string(static_cast<int>(position)), WeaponName());
      // Returns before the event, so listeners hear nothing about an unknown position.
      return;
  }
  EventHandler::OnWeaponAimToggleEvent(*this, position == Position::Aim);
}

void Weapon::OnRunToggle(bool run) {
  controllerRunning_ = run;
  // While a delayed return is pending only the flag is stored; ReturnToControllerPosition reads it
  // when it runs.
  if (!IsInvoking("ReturnToControllerPosition")) UpdateTargetPosition(run);
}

void Weapon::SetTargetLocation(Vec3 position, Quat rotation) {
  targetLocalPos_ = position;
  targetLocalRot_ = rotation;
}

void Weapon::SetFOV(float fov) { currentFov_ = fov; }

void Weapon::SetWeaponBob(float sway, float walkSway) { Rig().SetBobbingAmounts(sway, walkSway); }

void Weapon::SetDefaultPosition() {
  DefaultPosition = transform().localPosition;
  DefaultRotation = transform().localRotation;
}

void Weapon::MoveDefaultPosition() {
  transform().localPosition = DefaultPosition;
  transform().localRotation = DefaultRotation;
}

}  // namespace brimhold
