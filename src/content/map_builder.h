#pragma once

#include <vector>

#include "platform/physics/physics_world.h"
#include "rules/map_data.h"

namespace brimhold {

// The colliders a map was built into, in the order of MapData::blocks.
struct BuiltMap {
  std::vector<ColliderId> blocks;
  ColliderId playArea;  // the trigger volume of the play area
};

// Adds a map's scenery to a physics world as static boxes on the default layer, each
// tagged with its surface and carrying its block index as the owner's object id, and the
// play area as a trigger.
BuiltMap BuildMapColliders(const MapData& map, PhysicsWorld& world);

}  // namespace brimhold
