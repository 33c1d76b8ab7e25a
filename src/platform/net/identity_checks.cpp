/*
 * Checks that the actor and view numbers in a message fit together before they are used.
 */
#include "platform/net/identity_checks.h"

#include <algorithm>
#include <set>

namespace brimhold {

bool IsPlayerActor(std::int32_t actor) { return actor > 0 && actor != protocol::kNoPlayerActor; }

// Returns the first fault found, or an empty string when there is none. A failed insert into seen
// reveals a duplicate member.
std::string JoinedRoomFault(const protocol::JoinedRoom& joined) {
  if (joined.name.empty()) return "no room name";
  if (!IsPlayerActor(joined.actor)) return "local actor " + std::to_string(joined.actor) + " is not a player";
  if (!IsPlayerActor(joined.masterActor)) return "master " + std::to_string(joined.masterActor) + " is not a player";
  std::set<std::int32_t> seen;
  for (const auto& m : joined.members)
    if (!IsPlayerActor(m.actor) || !seen.insert(m.actor).second)
      return "member " + std::to_string(m.actor) + " is not a player or is listed twice";
  if (!seen.count(joined.actor)) return "the local actor is not a member";
  if (!seen.count(joined.masterActor)) return "the master is not a member";
  return {};
}

// Ids from 1 to kViewsPerActor - 1 belong to the room; others must fall in their owner's block,
// whose first id, a multiple of kViewsPerActor, is not valid.
bool IsViewOwner(std::int32_t viewId, std::int32_t owner) {
  if (viewId > 0 && viewId < protocol::kViewsPerActor) return owner == protocol::kRoomActor;
  return IsPlayerActor(owner) && protocol::ViewOwnerFromId(viewId) == owner && viewId % protocol::kViewsPerActor != 0;
}

}  // namespace brimhold
