/*
 * Reads a networked player into a pose and feeds it to the body animator once per late update,
 * after settling the body whenever the component is enabled. Without a player above it, the body
 * is left as it was.
 */
#include "visuals/player_animation.h"

#include "equipment/inventory_manager.h"
#include "net/network_player.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/physics/character_settings.h"

namespace brimhold {

WeaponModelKind ModelOfWeapon(int weaponId, WeaponType type) {
  // A player between weapons holds none; that is no missing catalogue entry.
  const WeaponData* data =
      weaponId == NetworkPlayer::NoWeaponID ? nullptr : InventoryManager::GetWeaponDataByID(weaponId);
  return ModelKindOf(data ? data->Weapon().Type : type);
}

HumanoidPose PoseOf(const NetworkPlayer& player) {
  const Transform& body = player.transform();
  HumanoidPose pose;
  // The transform sits at the middle of the character, so the feet are half the default character
  // height below it.
  pose.feet = body.position() - Vec3{0, CharacterSettings{}.height / 2, 0};
  pose.yawDegrees = body.rotation().EulerAngles().y;
  pose.aimDegrees = player.SmoothAimAngle();
  if (const GameObject* target = player.LookTarget.Get()) pose.lookTarget = target->transform().position();
  pose.velocity = player.Velocity();
  pose.movement = player.BodyMovementState();
  pose.weaponId = player.Weapon();
  pose.holdsWeapon = player.Weapon() != NetworkPlayer::NoWeaponID;
  pose.equippedType = player.EquippedWeaponType();
  // With no weapon id this still yields a kind, from the equipped type; holdsWeapon tells whether
  // it is in the hands.
  pose.weapon = ModelOfWeapon(player.Weapon(), player.EquippedWeaponType());
  pose.weaponState = player.BodyWeaponState();
  return pose;
}

void PlayerAnimation::OnEnable() {
  // Replacing the whole animator drops its last yaw, weapon and spine turn, so a weapon swapped
  // while disabled plays no change clip.
  if (const NetworkPlayer* player = gameObject().GetComponentInParent<NetworkPlayer>())
    body_ = SettledBody(PoseOf(*player));
}

Vec3 PlayerAnimation::BodyVelocity() const {
  const NetworkPlayer* player = gameObject().GetComponentInParent<NetworkPlayer>();
  return player ? player->Velocity() : Vec3{};
}

void PlayerAnimation::LateUpdate() {
  if (const NetworkPlayer* player = gameObject().GetComponentInParent<NetworkPlayer>())
    body_.Step(PoseOf(*player), Time::Current().deltaTime());
}

}  // namespace brimhold
