#pragma once

#include "match/property_keys.h"
#include "modes/ffa_logic.h"
#include "modes/gun_game_weapons.h"

namespace brimhold {

// Gun game: free-for-all on one shared ladder of weapons, one step per kill; the round
// ends when somebody completes the ladder. The master client publishes the ladder of each
// round, shuffled, in "GGGList" and "GGGuns".
class GunGameLogic : public FFALogic {
public:
  static constexpr std::string_view GunsProperty = PropertyKeys::GunGameGunsKey;
  static constexpr std::string_view ListIDProperty = PropertyKeys::GunGameListKey;
  static constexpr int UnassignedListID = -1;

  explicit GunGameLogic(const std::vector<GunGameLadderData>& ladders);

  std::vector<GunGameWeapons> loadouts;

  // The ladder named by "GGGList"; null when none is published or it names no ladder.
  GunGameWeapons* GetCurrent();
  // The weapon at the local player's "Kills"; null without a ladder.
  Weapon* GetCurrentWeapon();
  Weapon* GetWeaponAtKills(int kills);
  // The current ladder's length; -1 without a ladder.
  int GetWinKills();

  // The ladder's weapon at the local player's kills, and the knife.
  std::vector<WeaponLoadout> GetWeaponLoadout() override;
  int GetSpawnWeapon() override;
  // While another step lies ahead; never without a published ladder.
  bool CanDeploy() override;
  void SetupNextRound() override;
  void OnGameModeDiscovered() override;
  void ResetGameMode() override;
  void OnPlayerKill(int victim, bool headshot, int weapon) override;
  void OnPlayerDeath(int player, int killer, bool headshot, int weapon) override;

private:
  // Master client: "GGGList" and "GGGuns" of the ladder, in one write.
  void MCSetCurrent(GunGameWeapons* ladder);
  GunGameWeapons* GetRandom();
};

}  // namespace brimhold
