#pragma once

#include <vector>

#include "visuals/humanoid.h"
#include "visuals/shape_meshes.h"

namespace brimhold {

class NetworkWeapon;
struct RemoteShot;

// How far a drawn shot reaches when nothing tells where it stopped, metres.
inline constexpr float ShotReach = 120;

// Puts another player's weapon model at the drawn body's grip, its fire point at the drawn
// muzzle; a model that lies dropped stays where the physics put it.
void HoldRemoteWeapon(NetworkWeapon& model, const BonePose& grip);

// A remote shot as it is seen: from the model's muzzle to where the shooter's bullet
// stopped (its speed times the flight time the shooter reported; without a known speed,
// the first thing along the shot).
struct RemoteShotView {
  Vec3 muzzle;
  Vec3 end;
  Quat rotation = Quat::Identity();
};
RemoteShotView ViewOfRemoteShot(const NetworkWeapon& model, const RemoteShot& shot);

// The dropped models of the current client, where they lie.
void AddDroppedWeaponParts(const ShapeMeshes& meshes, std::vector<ModelPart>& parts);

}  // namespace brimhold
