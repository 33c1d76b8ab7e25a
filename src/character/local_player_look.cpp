/*
 * Passes the local player's look input to a LookHandler, which turns the rig's root and the
 * camera. Enabling loads the settings, seeds the handler and subscribes to weapon and pause
 * events. Those events rescale the sensitivities, and Update gathers one LookInput and applies it.
 * The base sensitivities stay here while the handler holds products of them, so a changed base has
 * no effect until SetSensitivity runs again.
 */
#include "character/local_player_look.h"

#include "character/look_touch.h"
#include "match/event_handler.h"
#include "match/scene_instance.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/input/virtual_input.h"
#include "util/settings.h"

namespace brimhold {

LocalPlayerLook* LocalPlayerLook::Instance() { return SceneInstance<LocalPlayerLook>::Get(); }

void LocalPlayerLook::ReadSettings() {
  touchSensitivity = utility::Settings::GetTouchSensitivity();
  gameControllerSensitivity = utility::Settings::GetGCSensitivity();
  gyroSensitivity = utility::Settings::GetGySensitivity();
}

// The rig moves into each new body at spawn and is enabled there, so the view starts
// from that body's rotation.
void LocalPlayerLook::OnEnable() {
  SceneInstance<LocalPlayerLook>::Set(this);
  ReadSettings();
  LookInversion::Current() = {utility::Settings::GetInvertX(), utility::Settings::GetInvertY()};
  // The handler turns from its own stored rotations, so without this seeding the first Update
  // would snap the view to stale ones.
  if (GameObject* camera = lookTarget.Get()) lookHandler.Init(*transform().root(), camera->transform());
  // The event arguments are ignored and the weapon state is read again, so that state has to be
  // current by the time the event is raised.
  auto refresh = [this] { UpdateSensitivity(IHeldWeapon::Current().Held()); };
  drawListener_ = EventHandler::OnWeaponDraw().Add([refresh](Weapon&) { refresh(); });
  aimListener_ = EventHandler::OnWeaponAimToggle().Add([refresh](Weapon&, bool) { refresh(); });
  pauseListener_ = EventHandler::OnPauseToggle().Add([this](bool pause) { OnPause(pause); });
}

void LocalPlayerLook::OnDisable() {
  drawListener_.Reset();
  aimListener_.Reset();
  pauseListener_.Reset();
}

void LocalPlayerLook::OnPause(bool pause) {
  paused = pause;
  if (pause) return;
  // Picks up sensitivities changed during the pause; the inversion flags are read on enabling.
  ReadSettings();
  const HeldWeapon held = IHeldWeapon::Current().Held();
  if (held.setUp) UpdateSensitivity(held);
}

void LocalPlayerLook::SetSensitivity(float x, float y) {
  lookHandler.TouchXSensitivity = touchSensitivity * x;
  lookHandler.TouchYSensitivity = touchSensitivity * y;
  lookHandler.GCXSensitivity = gameControllerSensitivity * x;
  lookHandler.GCYSensitivity = gameControllerSensitivity * y;
  // The gyroscope gets an extra factor: a base of 35 at scale 1 becomes about 2.92.
  lookHandler.GyXSensitivity = gyroSensitivity * x * GyroMultiplier;
  lookHandler.GyYSensitivity = gyroSensitivity * y * GyroMultiplier;
}

void LocalPlayerLook::UpdateSensitivity(const HeldWeapon& weapon) {
  // With nothing drawn, the last scale stays in force.
  if (!weapon.drawn) return;
  // With a sight multiplier of 1, aiming gives 0.25 yaw and 1/7 pitch, against 1 and 0.5 from the
  // hip.
  if (!weapon.aimed)
    SetSensitivity(1, HipPitchScale);
  else
    SetSensitivity(weapon.sensitivityMultiplier.x * AimedYawScale, weapon.sensitivityMultiplier.y / AimedPitchDivisor);
}

LookInput LocalPlayerLook::ReadInput() const {
  VirtualInput& input = VirtualInput::Current();
  LookInput look;
  look.controller = input.UsingController();
  look.stickX = input.GetAxis(InputAction::LookX);
  look.stickY = input.GetAxis(InputAction::LookY);
  look.mouseX = input.GetAxis(LookHandler::MouseAxisX);
  look.mouseY = input.GetAxis(LookHandler::MouseAxisY);
  look.touch = UsableLookTouch();
  look.deltaTime = Time::Current().deltaTime();
  look.gyroscope = input.gyro().enabled;
  look.rotationRate = input.gyro().rotationRate;
  return look;
}

void LocalPlayerLook::Update() {
  GameObject* camera = lookTarget.Get();
  if (paused || !camera) return;
  lookHandler.LookRotation(*transform().root(), camera->transform(), ReadInput());
}

}  // namespace brimhold
