/*
 * Reads custom properties from the given room member and writes through NetRoom to the local
 * player's. The integer helpers build on the general ones: a count is read, raised and sent back
 * as a single-key change.
 */
#include "match/player_extensions.h"

#include <string>

#include "match/property_keys.h"
#include "platform/log/log.h"
#include "platform/net/net_room.h"

namespace brimhold {

bool PlayerExtensions::SetProperty(const RoomMember* player, std::string_view property, int value) {
  return SetProperty(player, property, Value(std::int32_t{value}));
}

bool PlayerExtensions::SetProperty(const RoomMember*, std::string_view property, Value item) {
  PropertyTable change;
  change.Set(std::string(property), std::move(item));
  return NetRoom::Current().SetPlayerProperties(change);
}

Value PlayerExtensions::GetProperty(const RoomMember* player, std::string_view property, Value defaultValue) {
  if (!player) {
    LogError("Trying to get property of null player");
    return defaultValue;
  }
  // The pointer is null when the key is absent; a stored value of another type is still returned
  // as it is.
  const Value* value = player->CustomProperties.Find(std::string(property));
  return value ? *value : defaultValue;
}

bool PlayerExtensions::HasProperty(const RoomMember* player, std::string_view property) {
  return player && player->CustomProperties.Contains(std::string(property));
}

int PlayerExtensions::GetIntegerProperty(const RoomMember* player, std::string_view property) {
  const Value value = GetProperty(player, property, Value(std::int32_t{0}));
  const std::int32_t* number = value.As<std::int32_t>();
  // A value of another type counts as 0, so a caller can always do arithmetic on the result.
  return number ? *number : 0;
}

void PlayerExtensions::ProgressIntegerProperty(const RoomMember* player, std::string_view property, int increment) {
  // Pass the local player, because the count is read from `player` but written to the local
  // player. Kills at 4 with the default increment sends 5.
  SetProperty(player, property, GetIntegerProperty(player, property) + increment);
}

void PlayerExtensions::ResetStats(const RoomMember* player) {
  for (std::string_view key :
       {PropertyKeys::KillsKey, PropertyKeys::DeathsKey, PropertyKeys::ScoreKey, PropertyKeys::PingKey})
    SetProperty(player, key, 0);
}

}  // namespace brimhold
