#pragma once

#include <vector>

#include "platform/render/camera.h"
#include "visuals/shape_meshes.h"
#include "visuals/weapon_model.h"

namespace brimhold {

// What the local player sees of itself: two forearms and the held weapon, fixed in front
// of the camera (lower right at the hip, centred when aiming).
struct FirstPersonPose {
  WeaponModelKind weapon = WeaponModelKind::Rifle;
  bool aiming = false;
  float bob = 0;  // metres of up-down sway from walking
};

void AddFirstPersonParts(const ShapeMeshes& meshes, const Camera& camera, const FirstPersonPose& pose, Color sleeve,
                         std::vector<ModelPart>& parts);

// Where the muzzle of the first-person weapon is in the world.
Vec3 FirstPersonMuzzle(const Camera& camera, const FirstPersonPose& pose);

}  // namespace brimhold
