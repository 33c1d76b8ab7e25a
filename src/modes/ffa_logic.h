#pragma once

#include "modes/mode_logic.h"

namespace brimhold {

// Free-for-all: everyone fights everyone on the single side All for the whole round; the
// best scores win.
class FFALogic : public ModeLogic {
public:
  FFALogic() : ModeLogic(GameMode::FFA, {Team::All}, false) {}

  // Free-for-all has no sides to switch: logged, nothing.
  PlayerTeam* ChangeTeam() override;
  void OnGameModeDiscovered() override;
  void ResetGameMode() override;
  std::string GetWinner() override;
};

}  // namespace brimhold
