#pragma once

#include <vector>

#include "rules/gun_game_ladder_data.h"

namespace brimhold {

// The ladders of the current client context, as the catalogue installed them.
const std::vector<GunGameLadderData>& InstalledGunGameLadders();
void InstallGunGameLadders(std::vector<GunGameLadderData> ladders);

}  // namespace brimhold
