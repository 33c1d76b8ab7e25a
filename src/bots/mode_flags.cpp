/*
 * Answers the bots' questions about flags by asking the mode's live FlagInfo objects on each call.
 * FlagOf maps a team to its flag, and a null from it, for another team or a flag that is not
 * there, is turned into a harmless answer by each method.
 */
#include "bots/mode_flags.h"

#include "match/player_stats.h"
#include "match/team_helper.h"
#include "modes/flag_info.h"

namespace brimhold {
namespace {

// Only the two sides have flags; any other asks for none.
FlagInfo* FlagOf(Team team) {
  if (team == Team::RGF) return FlagInfo::RGFFlag();
  if (team == Team::Marines) return FlagInfo::MarineFlag();
  return nullptr;
}

}  // namespace

std::optional<Vec3> ModeFlags::FlagPosition(Team team) const {
  const FlagInfo* flag = FlagOf(team);
  if (!flag) return std::nullopt;
  return flag->Position();
}

bool ModeFlags::FlagAtBase(Team team) const {
  const FlagInfo* flag = FlagOf(team);
  // A missing flag counts as being home, so nobody sets out to recover it.
  return !flag || flag->IsHome();
}

bool ModeFlags::LocalPlayerCarriesFlag() const {
  const PlayerStats* self = PlayerStats::LocalPlayer();
  const Team own = TeamHelper::GetOurTeam();
  // Each own team other than RGF gets RGF's flag here, so the PartOfTeam check below is needed as
  // well.
  const FlagInfo* enemy = FlagOf(own == Team::RGF ? Team::Marines : Team::RGF);
  return self && enemy && TeamHelper::PartOfTeam(own) && enemy->CarrierActor() == self->PlayerID();
}

const ModeFlags& ModeFlags::Shared() {
  static const ModeFlags flags;
  return flags;
}

}  // namespace brimhold
