#pragma once

#include <vector>

#include "match/team.h"
#include "visuals/body_animator.h"
#include "visuals/shape_meshes.h"
#include "visuals/weapon_model.h"

namespace brimhold {

Color TeamColor(Team team);

// The body's parts (one shape per bone) and, unless it was dropped, the weapon in its hands,
// as the body plays now.
void AddHumanoidParts(const ShapeMeshes& meshes, const BodyAnimator& body, Color teamColor,
                      std::vector<ModelPart>& parts, bool weaponInHands = true);
// The same for a pose settled into its states.
void AddHumanoidParts(const ShapeMeshes& meshes, const HumanoidPose& pose, Color teamColor,
                      std::vector<ModelPart>& parts);

}  // namespace brimhold
