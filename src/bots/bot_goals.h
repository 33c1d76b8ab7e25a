#pragma once

#include <optional>

#include "match/game_mode.h"
#include "match/team.h"
#include "platform/math/vec3.h"

namespace brimhold {

class IBotFlags;
class RandomSource;
struct MapData;

// What a bot goes for when it sees nobody to fight.
struct BotGoal {
  Vec3 position;
  float holdSeconds = 0;  // how long to stay and watch once there
};

struct BotGoalInputs {
  GameMode mode = GameMode::FFA;
  Team team = Team::All;
  int actor = 0;              // attackers and defenders are told apart by it
  std::optional<Vec3> heard;  // the last shot heard, if not yet looked into
  const IBotFlags* flags = nullptr;
};

// Free for all and team deathmatch: look into what was heard, else hunt through the
// places players come from and hold there a while. Gun game: the same, without holding.
// Capture the flag: carry a taken flag home, go after the own flag when it is away,
// else attack the other base or defend the own one.
BotGoal ChooseGoal(const MapData& map, const BotGoalInputs& inputs, RandomSource& random);

}  // namespace brimhold
