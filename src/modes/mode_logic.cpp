/*
 * Gives derived modes their list of sides, a loadout taken from ClassItems and a respawn delay
 * counted from the local player's death.
 */
#include "modes/mode_logic.h"

#include "equipment/class_items.h"
#include "match/local_actor.h"
#include "platform/engine/clock.h"

namespace brimhold {

ModeLogic::ModeLogic(GameMode playedMode, std::initializer_list<Team> sides, bool sidesCanChange) {
  mode = playedMode;
  for (Team side : sides) {
    teams.push_back(PlayerTeam{});
    teams.back().team = side;
  }
  canChangeTeams = sidesCanChange;
}

std::vector<WeaponLoadout> ModeLogic::GetWeaponLoadout() { return ClassItems::GetUserLoadout(); }

int ModeLogic::GetSpawnWeapon() { return ClassItems::GetPrimaryWeapon(); }

bool ModeLogic::CanRespawn() { return Time::Current().HasReached(nextRespawnTime_); }

void ModeLogic::OnPlayerDeath(int player, int, bool, int) {
  // Other players' deaths leave the wait alone. With a respawnTime of 5, dying at second 20 allows
  // respawning from second 25.
  if (player == LocalActor::Number()) nextRespawnTime_ = Time::Current().time() + respawnTime;
}

}  // namespace brimhold
