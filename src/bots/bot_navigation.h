#pragma once

#include <vector>

#include "platform/math/vec3.h"

namespace brimhold {

struct MapData;

// The corners a bot walks from `from` to `to` on the map, the goal last; empty when the
// goal cannot be reached.
std::vector<Vec3> BotPath(const MapData& map, Vec3 from, Vec3 to);

}  // namespace brimhold
