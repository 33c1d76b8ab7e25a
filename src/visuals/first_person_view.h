#pragma once

#include <vector>

#include "platform/render/camera.h"
#include "visuals/shape_meshes.h"
#include "visuals/weapon_model.h"

namespace brimhold {

// What the local player sees of itself: two arms and the held weapon in front of the
// camera, the weapon at the hip moved and turned as its animation plays (centred when
// aiming, swung aside when running), the hands on it.
struct FirstPersonPose {
  WeaponModelKind weapon = WeaponModelKind::Rifle;
  Vec3 offset;                   // from the hip grip, in the view's axes
  Quat turn = Quat::Identity();  // from pointing straight ahead
  float bob = 0;                 // metres of up-down sway from walking
};

void AddFirstPersonParts(const ShapeMeshes& meshes, const Camera& camera, const FirstPersonPose& pose, Color sleeve,
                         std::vector<ModelPart>& parts);

// Where the muzzle of the first-person weapon is in the world.
Vec3 FirstPersonMuzzle(const Camera& camera, const FirstPersonPose& pose);

}  // namespace brimhold
