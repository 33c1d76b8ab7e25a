#pragma once

#include "match/game_mode_logic_base.h"

namespace brimhold {

// Free-for-all: everyone fights everyone on the single side All for the whole round; the
// best scores win.
class FFALogic : public GameModeLogicBase {
public:
  FFALogic();

  float respawnTime = 6;  // seconds the local player lies dead before respawning

  std::vector<WeaponLoadout> GetWeaponLoadout() override;
  int GetSpawnWeapon() override;
  bool CanDeploy() override { return true; }
  bool CanRespawn() override;
  // Free-for-all has no sides to switch: logged, nothing.
  PlayerTeam* ChangeTeam() override;
  void SetupNextRound() override {}
  void OnGameModeDiscovered() override;
  void ResetGameMode() override;
  void OnRoundEnd() override {}
  std::string GetWinner() override;
  void OnPlayerKill(int, bool, int) override {}
  void OnPlayerDeath(int player, int killer, bool headshot, int weapon) override;
  void OnCustomPropertiesChanged(const PropertyTable&) override {}

private:
  double nextRespawnTime_ = 0;  // engine time
};

}  // namespace brimhold
