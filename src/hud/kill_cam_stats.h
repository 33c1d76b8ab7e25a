#pragma once

#include <optional>

#include "hud/fp_canvas.h"

namespace brimhold {

// The figures the kill-camera panel shows of the player it watches; none when that player
// has no body here any more.
std::optional<KillCamStats> KillCamStatsOf(int actor);

// The actor the local kill camera watches now, 0 while there is none or it watches nobody.
int KillCamWatchedActor();

}  // namespace brimhold
