#pragma once

#include <cstdint>
#include <string>

#include "platform/net/protocol/messages.h"

namespace brimhold {

// A player's actor number as the server gives them: 1 upwards, never 777 ("no player").
bool IsPlayerActor(std::int32_t actor);

// What is wrong with a JoinedRoom from the server, or empty when nothing is: the local
// actor and the master are players listed exactly once, every member is a player.
std::string JoinedRoomFault(const protocol::JoinedRoom& joined);

// True when an object's owner is the one its view id names.
bool IsViewOwner(std::int32_t viewId, std::int32_t owner);

}  // namespace brimhold
