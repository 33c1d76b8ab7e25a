#pragma once

#include <initializer_list>

#include "match/game_mode_logic_base.h"

namespace brimhold {

// What every mode logic does unless it says otherwise: the player's own class loadout and
// its primary weapon at spawn, the deploy menu always open, a respawn a fixed time after the
// local player's death, and nothing to do at the other moments of a round.
class ModeLogic : public GameModeLogicBase {
public:
  float respawnTime = 6;  // seconds the local player lies dead before respawning

  std::vector<WeaponLoadout> GetWeaponLoadout() override;
  int GetSpawnWeapon() override;
  bool CanDeploy() override { return true; }
  bool CanRespawn() override;
  void SetupNextRound() override {}
  void OnRoundEnd() override {}
  void OnPlayerKill(int, bool, int) override {}
  // Starts the respawn wait when the local player died.
  void OnPlayerDeath(int player, int killer, bool headshot, int weapon) override;
  void OnCustomPropertiesChanged(const PropertyTable&) override {}

protected:
  // The mode and its sides; players may switch sides when allowed.
  ModeLogic(GameMode playedMode, std::initializer_list<Team> sides, bool sidesCanChange);

private:
  double nextRespawnTime_ = 0;  // engine time
};

}  // namespace brimhold
