/*
 * Sets up a mode from a list of sides and passes loadout, weapon and stat requests on to shared
 * helpers. The order of the sides matters: the constructor keeps it in teams, and
 * OnGameModeDiscovered takes the front one.
 */
#include "modes/contract_mode_logic.h"

#include "equipment/class_items.h"
#include "match/player_extensions.h"
#include "platform/log/log.h"
#include "platform/net/network_service.h"

namespace brimhold {

ContractModeLogic::ContractModeLogic(GameMode playedMode, std::vector<Team> sides) {
  mode = playedMode;
  for (Team side : sides) {
    teams.push_back(PlayerTeam{});
    teams.back().team = side;
  }
  canChangeTeams = false;
  useDeployMenu = true;
}

std::vector<WeaponLoadout> ContractModeLogic::GetWeaponLoadout() { return ClassItems::GetUserLoadout(); }

int ContractModeLogic::GetSpawnWeapon() { return ClassItems::GetPrimaryWepaon(); }

void ContractModeLogic::OnGameModeDiscovered() {
  LogWarning("Playing " + std::string(ToString(mode)) + " with the plain mode rules");
  // With no sides there is no front element to read, so no team is set.
  if (!teams.empty()) SetTeam(teams.front());
}

void ContractModeLogic::ResetGameMode() { PlayerExtensions::ResetStats(NetworkService::Instance().LocalPlayer()); }

}  // namespace brimhold
