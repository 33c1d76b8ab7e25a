#include "modes/mode_assets.h"

#include "modes/contract_mode_logic.h"
#include "modes/ffa_logic.h"

namespace brimhold {

std::vector<std::shared_ptr<GameModeLogicBase>> MakeModeLogics() {
  std::vector<std::shared_ptr<GameModeLogicBase>> logics;
  logics.push_back(std::make_shared<FFALogic>());
  logics.push_back(std::make_shared<ContractModeLogic>(GameMode::TDM, std::vector{Team::RGF, Team::Marines}));
  logics.push_back(std::make_shared<ContractModeLogic>(GameMode::CTF, std::vector{Team::RGF, Team::Marines}));
  logics.push_back(std::make_shared<ContractModeLogic>(GameMode::GunGame, std::vector{Team::All}));
  return logics;
}

}  // namespace brimhold
