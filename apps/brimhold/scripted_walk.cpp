/*
 * Plays the local player by writing stick and button values into the current virtual input, one
 * decision per frame. Update looks for an enemy first and hands over either to Fight or to Walk.
 * Both pass the turn they want, in degrees, to Steer, which converts it into stick positions.
 * turnLeft_ carries an unfinished walking turn from frame to frame, because full stick may cover
 * just part of it in one. Disabling the component centres the stick and lets go of the trigger.
 */
#include "scripted_walk.h"

#include <cmath>
#include <limits>

#include "character/local_player_look.h"
#include "damage/player_damage_handler.h"
#include "match/event_handler.h"
#include "match/player_stats.h"
#include "match/team_helper.h"
#include "modes/flag_info.h"
#include "net/network_player.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/input/virtual_input.h"
#include "platform/math/scalar.h"
#include "platform/physics/components/physics_scene.h"
#include "weapons/weapon_input.h"

namespace brimhold {
namespace {

constexpr const char* ForwardAxis = "Vertical";
// Where a body is aimed at, above its origin (the middle of the capsule).
constexpr float ChestHeight = 0.3f;
constexpr float SightRange = 200;

// Children count as part of the root, so a hit on a child's collider is a hit on the player; a
// null object belongs to nobody.
bool IsPartOf(const GameObject* object, const GameObject& root) {
  return object && (object == &root || object->transform().IsChildOf(root.transform()));
}

Vec3 AimPoint(const NetworkPlayer& player) { return player.transform().position() + Vec3{0, ChestHeight, 0}; }

bool Alive(const NetworkPlayer& player) {
  const auto* health = player.GetComponent<damage::PlayerDamageHandler>();
  return !health || !health->Dead();
}

}  // namespace

AimError AimErrorTowards(Vec3 eye, float eyeYaw, float eyePitch, Vec3 point) {
  const Vec3 to = point - eye;
  const float flat = std::sqrt(to.x * to.x + to.z * to.z);
  // Yaw is zero along +z and grows toward +x, so atan2 takes x first. A point one unit along both,
  // seen from an eye yawed 30 degrees, lies at 45, an error of 15. Pitch is negated because it
  // counts downwards: a point as high as it is far gives -45.
  const float yaw = std::atan2(to.x, to.z) * Rad2Deg;
  const float pitch = -std::atan2(to.y, flat) * Rad2Deg;
  return {DeltaAngle(eyeYaw, yaw), pitch - eyePitch};
}

void ScriptedWalk::Update() {
  const LocalPlayerLook* look = LocalPlayerLook::Instance();
  const GameObject* camera = look ? look->lookTarget.Get() : nullptr;
  if (!camera) return;
  const Vec3 eye = camera->transform().position();
  VirtualInput::Current().SetUsingController(true);
  if (NetworkPlayer* enemy = NearestVisibleEnemy(eye)) {
    turnLeft_ = 0;
    Fight(AimErrorTowards(eye, transform().eulerAngles().y, look->LookAngle(), AimPoint(*enemy)));
    return;
  }
  // Releases a trigger left down by the last fighting frame, since Walk does not touch the button.
  HoldFire(false);
  Walk(Time::Current().deltaTime());
}

void ScriptedWalk::Walk(float dt) {
  VirtualInput::Current().SetAxis(ForwardAxis, 1);
  walked_ += dt;
  if (const std::optional<Vec3> objective = FlagObjective()) {
    // Worked out afresh each frame from the body's yaw, replacing what was left of the last turn.
    // The pitch passed in does not matter because just the yaw is taken.
    turnLeft_ = AimErrorTowards(transform().position(), transform().eulerAngles().y, 0, *objective).yaw;
  } else if (walked_ >= TurnEverySeconds) {
    walked_ = 0;
    turnLeft_ += QuarterTurn;
  }
  const LocalPlayerLook* look = LocalPlayerLook::Instance();
  Steer(turnLeft_, look ? -look->LookAngle() : 0);
}

void ScriptedWalk::Fight(const AimError& error) {
  // With a flag to take the fight does not hold the walk up.
  VirtualInput::Current().SetAxis(ForwardAxis, FlagObjective() ? 1 : 0);
  Steer(error.yaw, error.pitch);
  HoldFire(std::fabs(error.yaw) <= FireWithinDegrees && std::fabs(error.pitch) <= FireWithinDegrees);
}

void ScriptedWalk::Steer(float yaw, float pitch) {
  VirtualInput& input = VirtualInput::Current();
  const LocalPlayerLook* look = LocalPlayerLook::Instance();
  // Degrees the view is taken to turn in one frame at full stick, signed by the inversion setting.
  // With a sensitivity of 5 and no inversion perYaw is -5: a walking turn of 90 gives stick -1 and
  // leaves 85, while a turn of 2 gives -0.4 and leaves nothing.
  const float perYaw = look ? look->lookHandler.GCXSensitivity * (LookInversion::Current().invertX ? 1.0f : -1.0f) : 0;
  const float perPitch =
      look ? -look->lookHandler.GCYSensitivity * (LookInversion::Current().invertY ? -1.0f : 1.0f) : 0;
  // Until a weapon is drawn the stick does not turn the view.
  const float stickX = perYaw != 0 ? Clamp(yaw / perYaw, -1.0f, 1.0f) : 0;
  const float stickY = perPitch != 0 ? Clamp(pitch / perPitch, -1.0f, 1.0f) : 0;
  input.SetAxis(LookHandler::AxisX, stickX);
  input.SetAxis(LookHandler::AxisY, stickY);
  turnLeft_ -= stickX * perYaw;
  if (std::fabs(turnLeft_) < 0.01f) turnLeft_ = 0;
}

// Pressed and released on alternate frames, so guns of every fire mode keep shooting.
void ScriptedWalk::HoldFire(bool fire) {
  VirtualInput& input = VirtualInput::Current();
  const std::string_view button = IWeaponInput::Fire;
  if (fire && !input.GetButton(button))
    input.PressButton(button);
  else if (input.GetButton(button))
    input.ReleaseButton(button);
}

NetworkPlayer* ScriptedWalk::NearestVisibleEnemy(Vec3 eye) const {
  NetworkPlayer* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (NetworkPlayer* player : FindObjectsOfType<NetworkPlayer>()) {
    if (player->IsMine() || !Alive(*player)) continue;
    const PlayerStats* stats = player->GetComponent<PlayerStats>();
    if (!stats || !TeamHelper::LocalPlayerCanDamage(*stats, false)) continue;
    const float distance = Vec3::Distance(eye, AimPoint(*player));
    if (distance < nearestDistance && distance < SightRange && InSight(eye, *player)) {
      nearest = player;
      nearestDistance = distance;
    }
  }
  return nearest;
}

bool ScriptedWalk::InSight(Vec3 eye, const NetworkPlayer& enemy) const {
  const Vec3 to = AimPoint(enemy) - eye;
  const float distance = to.Magnitude();
  if (distance <= 0) return true;
  PhysicsScene& scene = PhysicsScene::Current();
  // The ray starts at the eye, which may lie inside the player's own body, so hits on anything
  // under its own root are passed over.
  const GameObject& self = transform().root()->gameObject();
  for (const RaycastHit& hit : scene.world().RaycastAll(eye, to / distance, distance)) {
    const GameObject* object = scene.ObjectOf(hit);
    if (IsPartOf(object, self)) continue;
    // The first hit outside the own body decides, which relies on the hits being ordered from near
    // to far.
    return IsPartOf(object, enemy.gameObject());
  }
  return true;
}

void ScriptedWalk::OnDisable() {
  VirtualInput& input = VirtualInput::Current();
  input.SetAxis(ForwardAxis, 0);
  input.SetAxis(LookHandler::AxisX, 0);
  input.SetAxis(LookHandler::AxisY, 0);
  if (input.GetButton(IWeaponInput::Fire)) input.ReleaseButton(IWeaponInput::Fire);
}

Registration InstallScriptedWalk() {
  return EventHandler::OnPlayerSpawn().Add([](int, bool isLocal) {
    NetworkPlayer* player = NetworkPlayer::LocalPlayer();
    // A player that already has the component keeps it, so another spawn does not add a second one
    // driving the same input.
    if (isLocal && player && !player->GetComponent<ScriptedWalk>()) player->gameObject().AddComponent<ScriptedWalk>();
  });
}

}  // namespace brimhold
