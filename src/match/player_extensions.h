#pragma once

#include <string_view>

#include "platform/net/room_types.h"
#include "platform/net/value.h"

namespace brimhold {

// Reads of any player's custom properties and writes of the local player's. The player
// argument of a write is not consulted: a client only ever writes its own properties.
// Every write sends one key in a table of its own.
struct PlayerExtensions {
  static bool SetProperty(const RoomMember* player, std::string_view property, int value);
  static bool SetProperty(const RoomMember* player, std::string_view property, Value item);
  // A null player logs "Trying to get property of null player" and gives defaultValue.
  static Value GetProperty(const RoomMember* player, std::string_view property, Value defaultValue);
  static bool HasProperty(const RoomMember* player, std::string_view property);
  // 0 when absent or not a 32-bit integer.
  static int GetIntegerProperty(const RoomMember* player, std::string_view property);
  static void ProgressIntegerProperty(const RoomMember* player, std::string_view property, int increment = 1);
  // "Kills", "Deaths", "Score" and "Ping" to 0, as four writes; "Team" stays.
  static void ResetStats(const RoomMember* player);
};

}  // namespace brimhold
