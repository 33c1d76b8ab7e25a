#pragma once

#include <memory>
#include <vector>

#include "match/game_mode_logic_base.h"

namespace brimhold {

// The authored logic assets of the four modes, in GameMode order.
std::vector<std::shared_ptr<GameModeLogicBase>> MakeModeLogics();

}  // namespace brimhold
