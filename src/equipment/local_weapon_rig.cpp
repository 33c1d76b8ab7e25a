/*
 * Connects weapons to the local player's movement, bob, audio, fire point and camera. Enabling
 * installs this component as the current rig and held weapon, together with its own virtual input.
 * Each query reads through a handle and falls back to a default or does nothing when the target is
 * gone, so parts of the player may be absent.
 */
#include "equipment/local_weapon_rig.h"

#include <string>

#include "character/gun_bob.h"
#include "character/player_movement.h"
#include "equipment/player_weapon_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "weapons/weapon.h"

namespace brimhold {

void LocalWeaponRig::OnEnable() {
  IWeaponRig::InstallCurrent(this);
  IHeldWeapon::InstallCurrent(this);
  IWeaponInput::InstallCurrent(&input_);
}

void LocalWeaponRig::OnDisable() {
  // Each slot is cleared only if it still points here; when another rig was enabled in the
  // meantime, its installation must survive this one's disabling.
  if (&IWeaponRig::Current() == this) IWeaponRig::InstallCurrent(nullptr);
  if (&IHeldWeapon::Current() == this) IHeldWeapon::InstallCurrent(nullptr);
  if (&IWeaponInput::Current() == &input_) IWeaponInput::InstallCurrent(nullptr);
}

bool LocalWeaponRig::Running() { return movement && movement->Running(); }

float LocalWeaponRig::IdleBobbingAmount() { return bob ? bob->idleBobbingAmount : 0.1f; }

float LocalWeaponRig::BobbingAmount() { return bob ? bob->bobbingAmount : 0.1f; }

void LocalWeaponRig::SetBobbingAmounts(float idle, float walking) {
  if (!bob) return;
  bob->idleBobbingAmount = idle;
  bob->bobbingAmount = walking;
}

void LocalWeaponRig::PlayClip(std::string_view clip, float) {
  // The mixer plays every clip at its own pitch.
  AudioSource* source = handler ? handler->GetAudioSource() : nullptr;
  if (source) source->PlayOneShot({std::string(clip)});
}

void LocalWeaponRig::PlayClipAtPoint(std::string_view clip, Vec3 position) {
  // The qualifier selects the free function; without it the name would find this member instead.
  brimhold::PlayClipAtPoint({std::string(clip)}, position);
}

void LocalWeaponRig::ClearClip() {
  if (AudioSource* source = handler ? handler->GetAudioSource() : nullptr) source->clip = {};
}

// Position and rotation both come from here, so they always use the same fallback, the rig's own
// transform, when there is no fire point.
Transform& LocalWeaponRig::FireTransform() {
  GameObject* point = handler ? handler->FirePoint() : nullptr;
  return point ? point->transform() : transform();
}

Vec3 LocalWeaponRig::FirePointPosition() { return FireTransform().position(); }

Quat LocalWeaponRig::FirePointRotation() { return FireTransform().rotation(); }

void LocalWeaponRig::SetHeadAnimationState(int state) {
  if (handler) handler->SetHeadAnimationState(state);
}

Transform* LocalWeaponRig::CameraRecoilNode() { return cameraRecoil ? &cameraRecoil->transform() : nullptr; }

float LocalWeaponRig::SwitchTime() {
  const PlayerWeaponHandler* weapons = handler.Get();
  // The qualified call runs the interface's own default instead of dispatching back to this
  // override.
  return weapons ? weapons->SwitchTime() : IWeaponRig::SwitchTime();
}

// Without a handler the result keeps its default values. A handler with no equipped weapon still
// reports setUp, while drawn, aimed and the sensitivity keep their defaults.
HeldWeapon LocalWeaponRig::Held() {
  HeldWeapon held;
  PlayerWeaponHandler* weapons = handler.Get();
  if (!weapons) return held;
  held.setUp = weapons->IsSetup();
  if (const Weapon* weapon = weapons->EquippedWeapon()) {
    held.drawn = true;
    held.aimed = weapon->Aimed();
    held.sensitivityMultiplier = weapon->SensitivityMultiplier();
  }
  return held;
}

}  // namespace brimhold
