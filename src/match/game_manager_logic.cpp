/*
 * Finds the logic asset for the room's mode, makes it current and answers the match's questions
 * through it. Each question goes through Ask, which resolves the logic on demand and, if none is
 * found, logs the operation and gives a neutral answer. Any of these questions can therefore be
 * the call that makes a logic current, with the team reset and mode event that follow.
 */
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/team_helper.h"
#include "platform/log/log.h"
#include "util/text_sanitiser.h"

// Which mode logic runs, and the questions the match asks of it.

namespace brimhold {

// Empty slots are skipped and the first asset with the mode wins. The pointer is borrowed:
// modeLogics keeps the ownership, so the asset must stay there while it is current.
GameModeLogicBase* GameManager::GetGameModeLogic(GameMode mode) {
  for (const auto& logic : modeLogics)
    if (logic && logic->Mode() == mode) return logic.get();
  LogWarning("Couldn't find gamemodelogic for mode " + std::string(ToString(mode)));
  return nullptr;
}

// A failed lookup is not remembered, so each later call searches and warns again until an asset
// matches.
GameModeLogicBase* GameManager::CurrentGameModeLogic() {
  if (!currentGameModeLogic_)
    if (GameModeLogicBase* logic = GetGameModeLogic(CurrentGameMode())) BecomeCurrent(*logic);
  return currentGameModeLogic_;
}

void GameManager::BecomeCurrent(GameModeLogicBase& logic) {
  // Set before the calls below, because any of them that asks for the current logic would
  // otherwise resolve it again and re-enter this method.
  currentGameModeLogic_ = &logic;
  TeamHelper::RemoveTeamAffiliation();
  logic.OnGameModeDiscovered();
  // Raised last, so listeners find the logic in place and already told of its discovery.
  EventHandler::OnGameModeUpdateEvent(logic.Mode());
}

GameModeLogicBase* GameManager::LogicFor(const char* operation) {
  GameModeLogicBase* logic = CurrentGameModeLogic();
  if (!logic) LogError(std::string("CurrentGameModeLogic null. Trying to get ") + operation);
  return logic;
}

std::string GameManager::GetGameModeName() {
  // Ask takes its return type from the neutral value, so this must be a std::string; a plain ""
  // would make it const char*.
  return Ask("GetGameModeName", std::string(), [](GameModeLogicBase& logic) { return logic.FullName(); });
}

int GameManager::GetSpawnWeapon() {
  // Without a logic the weapon is -1, the bus's value for no weapon.
  return Ask("GetSpawnWeapon", -1, [](GameModeLogicBase& logic) { return logic.GetSpawnWeapon(); });
}

std::vector<WeaponLoadout> GameManager::GetWeaponLoadout() {
  return Ask("GetWeaponLoadout", std::vector<WeaponLoadout>{},
             [](GameModeLogicBase& logic) { return logic.GetWeaponLoadout(); });
}

std::string GameManager::GetWinner() {
  return Ask("GetWinner", std::string(), [](GameModeLogicBase& logic) { return SanitizeText(logic.GetWinner()); });
}

bool GameManager::CanChangeTeams() {
  return Ask("CanChangeTeams", false, [](GameModeLogicBase& logic) { return logic.CanChangeTeams(); });
}

bool GameManager::HasTeams() {
  return Ask("HasTeams", false, [](GameModeLogicBase& logic) { return logic.HasTeams(); });
}

bool GameManager::UseDeployMenu() {
  return Ask("UseDeployMenu", false, [](GameModeLogicBase& logic) { return logic.UsesDeployMenu(); });
}

bool GameManager::CanDeploy() {
  return Ask("CanDeploy", false, [](GameModeLogicBase& logic) { return logic.CanDeploy(); });
}

bool GameManager::CanRespawn() {
  return Ask("CanRespawn", false, [](GameModeLogicBase& logic) { return logic.CanRespawn(); });
}

PlayerTeam* GameManager::ChangeTeam() {
  // The cast gives Ask the type PlayerTeam*; a bare nullptr would make it std::nullptr_t, to which
  // the logic's pointer cannot convert.
  return Ask("ChangeTeam", static_cast<PlayerTeam*>(nullptr),
             [](GameModeLogicBase& logic) { return logic.ChangeTeam(); });
}

bool GameManager::IsInGameMode(Team team) {
  return Ask("IsInGameMode", false, [team](GameModeLogicBase& logic) { return logic.IsInGameMode(team); });
}

}  // namespace brimhold
