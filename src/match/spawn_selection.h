#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/math/vec3.h"

namespace brimhold {

struct SpawnChoiceInput {
  std::vector<Vec3> allPoints;         // every spawn point of the map, in authored order
  std::vector<std::size_t> preferred;  // indices of the side's preferred points
  std::vector<Vec3> enemies;
  float minimumDistance = 65;   // every enemy strictly farther than this ...
  float maximumDistance = 200;  // ... and strictly nearer than this
};

// A uniform whole number in [0, count).
using PickIndex = std::function<std::size_t(std::size_t count)>;

// The index of the spawn point to use: a random acceptable preferred point, else a random
// acceptable point, else the point whose nearest out-of-band enemy is farthest away (the
// earlier one on a tie). With no enemy every point is acceptable and none preferred.
// Needs at least one point.
std::size_t ChooseSpawnPoint(const SpawnChoiceInput& input, const PickIndex& pick);

}  // namespace brimhold
