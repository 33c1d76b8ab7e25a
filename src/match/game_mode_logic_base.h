#pragma once

#include <string>
#include <vector>

#include "localisation/translated_text.h"
#include "match/game_mode.h"
#include "match/player_team.h"
#include "match/weapon_loadout.h"
#include "platform/net/value.h"

namespace brimhold {

// The rules of one game mode, as the match manager calls them. One authored asset per
// mode; the fields are set when the assets are made.
class GameModeLogicBase {
public:
  virtual ~GameModeLogicBase() = default;

  GameMode mode = GameMode::FFA;
  std::vector<PlayerTeam> teams;  // one (All) for free-for-all modes, two for team modes
  bool canChangeTeams = false;
  bool useDeployMenu = true;

  GameMode Mode() const { return mode; }
  bool HasTeams() const { return teams.size() > 1; }
  bool UsesDeployMenu() const { return useDeployMenu; }
  bool CanChangeTeams() const { return canChangeTeams; }
  std::vector<PlayerTeam>& Teams() { return teams; }
  // The translated mode name, looked up once.
  const std::string& FullName();

  virtual std::vector<WeaponLoadout> GetWeaponLoadout() = 0;
  virtual int GetSpawnWeapon() = 0;
  virtual bool CanDeploy() = 0;
  virtual bool CanRespawn() = 0;
  // Switches the local player's side; nothing when the mode has no sides to switch.
  virtual PlayerTeam* ChangeTeam() = 0;
  virtual void SetupNextRound() = 0;
  virtual void OnGameModeDiscovered() = 0;
  virtual void ResetGameMode() = 0;
  virtual void OnRoundEnd() = 0;
  virtual std::string GetWinner() = 0;
  virtual void OnPlayerKill(int victim, bool headshot, int weapon) = 0;
  virtual void OnPlayerDeath(int player, int killer, bool headshot, int weapon) = 0;
  virtual void OnCustomPropertiesChanged(const PropertyTable& changed) = 0;

  PlayerTeam* GetTeam(Team team);
  bool IsInGameMode(Team team) { return GetTeam(team) != nullptr; }
  void SetTeam(const PlayerTeam& team);
  // One of the mode's sides; nothing (and no write) for a side the mode does not have.
  PlayerTeam* SetTeam(Team team);

private:
  TranslatedText translation_;
};

}  // namespace brimhold
