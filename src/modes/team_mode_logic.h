#pragma once

#include "modes/mode_logic.h"
#include "platform/net/callback_list.h"
#include "platform/net/net_callbacks.h"

namespace brimhold {

// The two-sided modes: players are balanced between RGF and Marines, may switch sides, the
// team scores are cleared between rounds and the side with the higher score wins.
class TeamModeLogic : public ModeLogic, public NetCallbacks {
public:
  explicit TeamModeLogic(GameMode playedMode) : ModeLogic(playedMode, {Team::RGF, Team::Marines}, true) {}

  // To the other side: Marines from RGF, RGF from any other side.
  PlayerTeam* ChangeTeam() override;
  void OnGameModeDiscovered() override;
  // The local round statistics; the master client also clears both team scores.
  void ResetGameMode() override;
  std::string GetWinner() override;
  // The respawn wait, and the sides evened out by the local player's death.
  void OnPlayerDeath(int player, int killer, bool headshot, int weapon) override;
  // A change of the team scores is logged, as the HUD shows it.
  void OnCustomPropertiesChanged(const PropertyTable& changed) override;

  // Sides chosen at the same moment are evened out as the choices arrive, by a player who
  // is not playing: at once, or at their next death.
  void OnPlayerPropertiesUpdate(const RoomMember& player, const PropertyTable& changed) override;
  void OnPlayerLeftRoom(const RoomMember& player) override;

private:
  // The local player, while not playing, moves when it is the one to even the sides out.
  void KeepSidesEven();

  Registration callbacks_;
};

// Team deathmatch: every death gives the dead player's other side one point.
class TDMLogic : public TeamModeLogic {
public:
  TDMLogic() : TeamModeLogic(GameMode::TDM) {}

  void OnPlayerDeath(int player, int killer, bool headshot, int weapon) override;
};

}  // namespace brimhold
