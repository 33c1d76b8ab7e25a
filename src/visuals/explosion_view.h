#pragma once

#include <vector>

#include "visuals/shape_meshes.h"

namespace brimhold {

// Every explosion of the current client as a fireball that swells and cools, then a cloud
// of smoke that rises and thins until the explosion object goes.
void AddExplosionParts(const ShapeMeshes& meshes, std::vector<ModelPart>& parts);

}  // namespace brimhold
