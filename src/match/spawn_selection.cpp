/*
 * Rates every spawn point against all enemies in one pass and returns an index into allPoints. The
 * pass collects the acceptable points, the preferred ones among them and the best fallback
 * together, so the choice afterwards only tests which list has entries. Randomness comes in solely
 * through pick, which is called at most once.
 */
#include "match/spawn_selection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brimhold {
namespace {

float Distance(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

struct PointRating {
  bool acceptable = true;
  float fallbackRank = std::numeric_limits<float>::max();  // nearest out-of-band enemy
};

PointRating Rate(Vec3 point, const SpawnChoiceInput& input) {
  PointRating rating;
  for (Vec3 enemy : input.enemies) {
    const float distance = Distance(point, enemy);
    // Both limits are exclusive and one enemy is enough to reject the point: with 65 and 200, an
    // enemy at 65, 200 or 250 does so.
    if (distance > input.minimumDistance && distance < input.maximumDistance) continue;
    rating.acceptable = false;
    rating.fallbackRank = std::min(rating.fallbackRank, distance);
  }
  return rating;
}

}  // namespace

std::size_t ChooseSpawnPoint(const SpawnChoiceInput& input, const PickIndex& pick) {
  const std::size_t count = input.allPoints.size();
  if (input.enemies.empty()) return pick(count);

  std::vector<std::size_t> acceptable, preferredAcceptable;
  std::size_t fallback = 0;
  // Below any distance, so the first point always replaces it. The strict comparison then keeps
  // the earlier of equals: ranks 30, 50, 50 give index 1.
  float fallbackRank = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const PointRating rating = Rate(input.allPoints[i], input);
    if (rating.acceptable) {
      acceptable.push_back(i);
      if (std::ranges::find(input.preferred, i) != input.preferred.end()) preferredAcceptable.push_back(i);
    }
    if (rating.fallbackRank > fallbackRank) {
      fallbackRank = rating.fallbackRank;
      fallback = i;
    }
  }
  if (!preferredAcceptable.empty()) return preferredAcceptable[pick(preferredAcceptable.size())];
  if (!acceptable.empty()) return acceptable[pick(acceptable.size())];
  return fallback;
}

}  // namespace brimhold
