#include "modes/mode_assets.h"

#include "content/gun_game_ladders.h"
#include "modes/ffa_logic.h"
#include "modes/gun_game_logic.h"
#include "modes/team_mode_logic.h"

namespace brimhold {

std::vector<std::shared_ptr<GameModeLogicBase>> MakeModeLogics() {
  std::vector<std::shared_ptr<GameModeLogicBase>> logics;
  logics.push_back(std::make_shared<FFALogic>());
  logics.push_back(std::make_shared<TDMLogic>());
  // Capture the flag scores flags, not deaths: the flags do that.
  logics.push_back(std::make_shared<TeamModeLogic>(GameMode::CTF));
  logics.push_back(std::make_shared<GunGameLogic>(InstalledGunGameLadders()));
  return logics;
}

}  // namespace brimhold
