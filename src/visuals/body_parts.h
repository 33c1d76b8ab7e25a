#pragma once

#include <vector>

#include "visuals/shape_meshes.h"

namespace brimhold {

// Every active dynamic rigid body of the current client drawn as its collider's shape where the
// physics put it: ragdoll limbs, thrown kits, knocked crates.
void AddRigidBodyParts(const ShapeMeshes& meshes, Color color, std::vector<ModelPart>& parts);

}  // namespace brimhold
