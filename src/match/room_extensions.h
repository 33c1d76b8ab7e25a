#pragma once

#include <string_view>

#include "match/team.h"
#include "platform/net/value.h"

namespace brimhold {

// Reads and writes of the current room's custom properties. There is only one room, so
// the operations take no room argument. Every write sends one key in a table of its own,
// so a write made from inside a properties callback never touches a table in use.
struct RoomExtensions {
  static bool SetProperty(std::string_view property, Value item);
  // False when not in a room.
  static bool HasProperty(std::string_view property);
  // The stored value, or defaultValue when absent (or when not in a room).
  static Value GetProperty(std::string_view property, Value defaultValue);
  // For keys known to exist: the stored value, or a null value.
  static Value GetProperty(std::string_view property);
  // The value when it is a 32-bit integer, else defaultValue.
  static int GetInt(std::string_view property, int defaultValue);

  static int GetTeamScore(Team team);
  static void SetTeamScore(Team team, int score);
  static void AddToTeamScore(Team team);
};

}  // namespace brimhold
