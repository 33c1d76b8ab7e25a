/*
 * Looks up a mode's sides in its `teams` list and hands the chosen one to TeamHelper; the overload
 * taking a Team value ends in the one taking an entry.
 */
#include "match/game_mode_logic_base.h"

#include "localisation/translated_text.h"
#include "match/team_helper.h"
#include "platform/log/log.h"

namespace brimhold {

const std::string& GameModeLogicBase::FullName() {
  translation_.SetKey(GetDescription(mode));
  return translation_.Text();
}

PlayerTeam* GameModeLogicBase::GetTeam(Team team) {
  // The result points into `teams`, so adding or removing sides can leave it dangling.
  for (PlayerTeam& entry : teams)
    if (entry.team == team) return &entry;
  return nullptr;
}

void GameModeLogicBase::SetTeam(const PlayerTeam& team) { TeamHelper::SetOurTeam(team.team); }

PlayerTeam* GameModeLogicBase::SetTeam(Team team) {
  PlayerTeam* entry = GetTeam(team);
  if (!entry) {
    LogError("Team " + std::string(ToString(team)) + " is not part of " + std::string(ToString(mode)));
    return nullptr;
  }
  SetTeam(*entry);
  return entry;
}

}  // namespace brimhold
