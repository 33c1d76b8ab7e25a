#pragma once

#include <string>
#include <vector>

#include "platform/net/room_types.h"

namespace brimhold {

inline constexpr int OfficialMaxPlayers = 20;

// The name of every map this client loaded joined with the scene separator, as a new room
// lists its scenes.
std::string AllMapsJoined();
// "000000" .. "999999", drawn uniformly.
std::string RandomRoomID();
// The options of a public room in free-for-all on a random map that loaded; its first round starts
// at the server time of creation.
RoomOptions RandomFreeForAllRoom(std::int32_t serverTimestamp);

}  // namespace brimhold
