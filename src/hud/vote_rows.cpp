/*
 * Builds the round-end options afresh on each call, counting votes straight from the properties of
 * the players in the room, so no tally is kept here. Cast goes through the running voter or writes
 * the same kind of property directly.
 */
#include "hud/vote_rows.h"

#include <cstdint>

#include "match/game_manager.h"
#include "match/property_keys.h"
#include "platform/encoding/enum_names.h"
#include "platform/net/net_room.h"
#include "util/translation_hook.h"
#include "voting/round_end_voter.h"
#include "voting/voter.h"

namespace brimhold {
namespace {

// Makes one pass over the players per candidate, skipping those with no choice or a different one.
// If three players hold A, A and B, the row for A gets 2 votes, and it is marked chosen only if
// the local player holds A.
VoteRow Counted(std::string_view property, Value value, std::string label) {
  VoteRow row{std::string(property), std::move(value), std::move(label)};
  for (const RoomMember& member : NetRoom::Current().PlayerList()) {
    const Value* vote = member.CustomProperties.Find(row.property);
    if (!vote || !(*vote == row.value)) continue;
    ++row.votes;
    if (member.IsLocal) row.chosen = true;
  }
  return row;
}

}  // namespace

std::vector<VoteRow> RoundEndVoteRows::Rows() const {
  std::vector<VoteRow> rows;
  for (const std::string& scene : GameManager::GetRoomScenes())
    rows.push_back(Counted(PropertyKeys::SceneNameKey, Value(scene), scene));
  // The mode is compared as a byte, the form GameModeVoteOption also casts; the translated name
  // serves only as the label.
  for (GameMode mode : {GameMode::FFA, GameMode::TDM, GameMode::CTF, GameMode::GunGame})
    rows.push_back(Counted(PropertyKeys::GameModeKey, Value(static_cast<std::uint8_t>(mode)),
                           utility::Translate(GetDescription(mode))));
  return rows;
}

void RoundEndVoteRows::Cast(const VoteRow& row) {
  // The running vote checks the candidate and refreshes every tally; outside one the choice
  // is still kept, as the voter reads it from the player's properties.
  if (RoundEndVoter* voting = RoundEndVoter::Instance())
    if (Voter* voter = voting->GetVoter(); voter && voter->IsVoting) {
      voter->CastVote(row.property, row.value);
      return;
    }
  PropertyTable vote;
  vote.Set(row.property, row.value);
  NetRoom::Current().SetPlayerProperties(vote);
}

}  // namespace brimhold
