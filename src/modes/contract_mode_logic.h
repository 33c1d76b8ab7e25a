#pragma once

#include "match/game_mode_logic_base.h"

namespace brimhold {

// A mode whose own rules are not written yet, played with the contract's plain answers:
// deploying and respawning are always allowed, the local player takes the mode's first
// side, no winner is named and nothing is kept in the room.
class ContractModeLogic : public GameModeLogicBase {
public:
  ContractModeLogic(GameMode playedMode, std::vector<Team> sides);

  std::vector<WeaponLoadout> GetWeaponLoadout() override;
  int GetSpawnWeapon() override;
  bool CanDeploy() override { return true; }
  bool CanRespawn() override { return true; }
  PlayerTeam* ChangeTeam() override { return nullptr; }
  void SetupNextRound() override {}
  void OnGameModeDiscovered() override;
  void ResetGameMode() override;
  void OnRoundEnd() override {}
  std::string GetWinner() override { return ""; }
  void OnPlayerKill(int, bool, int) override {}
  void OnPlayerDeath(int, int, bool, int) override {}
  void OnCustomPropertiesChanged(const PropertyTable&) override {}
};

}  // namespace brimhold
