/*
 * Finds a fighting bot somewhere its enemy cannot see. Walkable points are gathered on rings round
 * the feet, then weighed by distance and sight. Nothing is kept between calls.
 */
#include "bots/bot_cover.h"

#include <cmath>
#include <limits>

#include "platform/math/scalar.h"
#include "platform/nav/nav_mesh.h"

namespace brimhold {
namespace {

constexpr int Directions = 12;
constexpr float Rings[] = {4, 8, 12};  // metres from the bot
constexpr float SnapRadius = 2;
constexpr float RunWeight = 0.5f;  // how much the run to a point counts against its nearness to the goal

}  // namespace

// With maxHealth 0 only reloading counts; with 100, 39 health wants cover and 41 does not.
bool WantsCover(float health, float maxHealth, bool reloading) {
  return reloading || (maxHealth > 0 && health < CoverHealthShare * maxHealth);
}

std::vector<Vec3> CoverCandidates(const NavMesh& mesh, Vec3 feet) {
  std::vector<Vec3> candidates;
  for (float ring : Rings)
    for (int d = 0; d < Directions; ++d) {
      const float angle = 2 * Pi * static_cast<float>(d) / Directions;
      const Vec3 probe{feet.x + ring * std::sin(angle), feet.y, feet.z + ring * std::cos(angle)};
      // A probe with no mesh within SnapRadius is dropped, so at most 36 points come back, perhaps
      // none.
      if (const std::optional<Vec3> walkable = mesh.NearestWalkable(probe, SnapRadius)) candidates.push_back(*walkable);
    }
  return candidates;
}

std::optional<Vec3> ChooseCover(const std::vector<Vec3>& candidates, Vec3 feet, Vec3 goal,
                                const std::function<bool(Vec3)>& seen) {
  std::optional<Vec3> best;
  float bestScore = std::numeric_limits<float>::max();
  for (Vec3 point : candidates) {
    const float score = Vec3::Distance(point, goal) + RunWeight * Vec3::Distance(point, feet);
    // Scoring comes first so that sight is tested only for points that would win; ties keep the
    // earlier point.
    if (score >= bestScore || seen(point)) continue;
    best = point;
    bestScore = score;
  }
  return best;
}

}  // namespace brimhold
