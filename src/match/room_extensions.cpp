/*
 * Reads and writes the current room's custom properties, with team scores as integers on top.
 * Reads go through Find, which treats being outside a room like a missing key, so callers get
 * their default in both cases. Each write sends a table with a single key.
 */
#include "match/room_extensions.h"

#include <optional>
#include <string>

#include "match/property_keys.h"
#include "platform/log/log.h"
#include "platform/net/net_room.h"

namespace brimhold {
namespace {

const Value* Find(std::string_view property) {
  const CurrentRoom* room = NetRoom::Current().Room();
  return room ? room->CustomProperties.Find(std::string(property)) : nullptr;
}

// Sides other than RGF and Marines have no score key; they log a warning, read as 0 and write
// nothing.
std::optional<std::string_view> TeamScoreKey(Team team) {
  switch (team) {
    case Team::RGF:
      return PropertyKeys::RGFScoreKey;
    case Team::Marines:
      return PropertyKeys::MarineScoreKey;
    default:
      LogWarning("Attempting to access score for team that does not have a score!");
      return std::nullopt;
  }
}

}  // namespace

bool RoomExtensions::SetProperty(std::string_view property, Value item) {
  PropertyTable change;
  change.Set(std::string(property), std::move(item));
  return NetRoom::Current().SetRoomProperties(change);
}

bool RoomExtensions::HasProperty(std::string_view property) { return Find(property) != nullptr; }

Value RoomExtensions::GetProperty(std::string_view property, Value defaultValue) {
  const Value* value = Find(property);
  return value ? *value : defaultValue;
}

Value RoomExtensions::GetProperty(std::string_view property) { return GetProperty(property, Value()); }

int RoomExtensions::GetInt(std::string_view property, int defaultValue) {
  const Value* value = Find(property);
  // A value that is not a 32-bit integer gives the default too.
  const std::int32_t* number = value ? value->As<std::int32_t>() : nullptr;
  return number ? *number : defaultValue;
}

int RoomExtensions::GetTeamScore(Team team) {
  const auto key = TeamScoreKey(team);
  return key ? GetInt(*key, 0) : 0;
}

void RoomExtensions::SetTeamScore(Team team, int score) {
  if (const auto key = TeamScoreKey(team)) SetProperty(*key, std::int32_t{score});
}

void RoomExtensions::AddToTeamScore(Team team) {
  // Adds to the score this client currently sees: 7 becomes 8, and a missing score becomes 1.
  if (const auto key = TeamScoreKey(team)) SetProperty(*key, std::int32_t{GetInt(*key, 0) + 1});
}

}  // namespace brimhold
