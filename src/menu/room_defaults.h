#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match/game_mode.h"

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

// The mode and map the player chose for a room this client creates; unset, the room is the
// random free-for-all one. Kept in the client context.
struct NewRoomChoice {
  std::optional<GameMode> mode;
  std::string map;  // one of the game's maps; ignored when this client could not load it

  static NewRoomChoice& Current();
};

// The random free-for-all room with the current choice applied.
RoomOptions ChosenRoom(std::int32_t serverTimestamp);

}  // namespace brimhold
