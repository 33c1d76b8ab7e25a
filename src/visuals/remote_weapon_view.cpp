/*
 * Puts remote players' weapon models into their hands, works out the line along which a remote
 * shot is drawn, and draws the weapons that were dropped. Ragdolled divides the models: a held one
 * follows the grip, a dropped one is drawn where its own transform is.
 */
#include "visuals/remote_weapon_view.h"

#include "equipment/network_weapon.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/physics/physics_world.h"

namespace brimhold {
namespace {

WeaponModelKind ModelOf(const NetworkWeapon& model) {
  const WeaponData* data = model.SourceWeapon;
  if (!data) return WeaponModelKind::Rifle;
  return ModelKindOf(data->Weapon().Type);
}

// Null for other kinds of weapon and for a gun or launcher with no fire point set.
Transform* FirePointOf(NetworkWeapon& model) {
  if (auto* gun = dynamic_cast<NetworkGun*>(&model)) return gun->firePoint ? &gun->firePoint->transform() : nullptr;
  if (auto* launcher = dynamic_cast<NetworkLauncher*>(&model))
    return launcher->FirePoint ? &launcher->FirePoint->transform() : nullptr;
  return nullptr;
}

}  // namespace

void HoldRemoteWeapon(NetworkWeapon& model, const BonePose& grip) {
  if (model.Ragdolled()) return;
  model.transform().SetPositionAndRotation(grip.position, grip.rotation);
  if (Transform* muzzle = FirePointOf(model)) muzzle->localPosition = MuzzleOffset(ModelOf(model));
}

RemoteShotView ViewOfRemoteShot(const NetworkWeapon& model, const RemoteShot& shot) {
  RemoteShotView view;
  view.rotation = shot.fireRotation;
  Transform* muzzle = FirePointOf(const_cast<NetworkWeapon&>(model));
  // The line starts at the visible muzzle, but its end is measured from the reported fire
  // position, so it meets the shot's real path at the far end.
  view.muzzle = muzzle ? muzzle->position() : shot.firePosition;
  const Vec3 forward = shot.fireRotation * Vec3::Forward();
  const float reach = model.BulletInfo().ProjectileSpeed * shot.projectileLife;
  if (reach > 0) {
    view.end = shot.firePosition + forward * reach;
    return view;
  }
  // A model that knows no bullet speed draws the shot to what lies along it.
  const auto hit = CurrentPhysicsWorld().Raycast(shot.firePosition, forward, ShotReach);
  view.end = hit ? hit->point : shot.firePosition + forward * ShotReach;
  return view;
}

void AddDroppedWeaponParts(const ShapeMeshes& meshes, std::vector<ModelPart>& parts) {
  for (const NetworkWeapon* model : FindObjectsOfType<NetworkWeapon>())
    if (model->Ragdolled())
      AddWeaponParts(meshes, ModelOf(*model), model->transform().position(), model->transform().rotation(), parts);
}

}  // namespace brimhold
