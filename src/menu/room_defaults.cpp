#include "menu/room_defaults.h"

#include <cstdio>

#include "content/map_data.h"
#include "match/game_mode.h"
#include "match/property_keys.h"
#include "match/round_state.h"
#include "platform/math/random.h"

namespace brimhold {
namespace {

// How long a dropped player keeps a slot for an automatic rejoin.
constexpr std::int32_t kRejoinTtlMs = 60'000;

}  // namespace

std::string AllMapsJoined() {
  std::string joined;
  for (std::string_view map : MapNames) {
    if (!joined.empty()) joined += PropertyKeys::SceneSeperator;
    joined += map;
  }
  return joined;
}

std::string RandomRoomID() {
  char id[8];
  std::snprintf(id, sizeof id, "%06d", RandomSource::Current().Range(0, 1'000'000));
  return id;
}

RoomOptions RandomFreeForAllRoom(std::int32_t serverTimestamp) {
  const int mapCount = static_cast<int>(std::size(MapNames));
  const auto mapIndex = static_cast<std::size_t>(RandomSource::Current().Range(0, mapCount));
  RoomOptions options;
  options.maxPlayers = OfficialMaxPlayers;
  options.lobbyKeys = {std::string(PropertyKeys::GameModeKey), std::string(PropertyKeys::SceneNameKey),
                       std::string(PropertyKeys::AllScenesKey)};
  PropertyTable& p = options.properties;
  p.Set(std::string(PropertyKeys::GameModeKey), static_cast<std::int32_t>(GameMode::FFA));
  p.Set(std::string(PropertyKeys::SceneNameKey), std::string(MapNames[mapIndex]));
  p.Set(std::string(PropertyKeys::AllScenesKey), AllMapsJoined());
  p.Set(std::string(PropertyKeys::RoundStateKey), static_cast<std::uint8_t>(RoundState::Playing));
  p.Set(std::string(PropertyKeys::RoundStartTimeKey), serverTimestamp);
  options.playerTtlMs = kRejoinTtlMs;
  return options;
}

}  // namespace brimhold
