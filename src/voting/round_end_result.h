#pragma once

#include <string>

#include "match/game_mode.h"

namespace brimhold {

// What every client does when the round-end vote names the next mode and scene: prepare the
// round, start it, and load its scene (even when it is the current one).
void ApplyRoundEndResult(GameMode mode, const std::string& nextScene);

}  // namespace brimhold
