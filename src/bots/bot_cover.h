#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/math/vec3.h"

namespace brimhold {

class NavMesh;

// A fighting bot takes cover while it reloads or once its health falls under this share.
inline constexpr float CoverHealthShare = 0.4f;
bool WantsCover(float health, float maxHealth, bool reloading);

// Where a bot may run for cover: walkable points on rings round its feet.
std::vector<Vec3> CoverCandidates(const NavMesh& mesh, Vec3 feet);

// The candidate the enemy cannot see (seen(point) false) that lies nearest the bot's goal,
// a short run counting too; nothing when every candidate is in sight.
std::optional<Vec3> ChooseCover(const std::vector<Vec3>& candidates, Vec3 feet, Vec3 goal,
                                const std::function<bool(Vec3)>& seen);

}  // namespace brimhold
