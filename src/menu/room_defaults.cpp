/*
 * Builds the options for a room this client creates. RandomFreeForAllRoom fills in a complete
 * default on a random playable map, and ChosenRoom then overwrites the mode and map the player
 * picked. The choice lives in the client context and is not cleared here, so it also applies to
 * later rooms.
 */
#include "menu/room_defaults.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "match/game_mode.h"
#include "match/property_keys.h"
#include "match/round_state.h"
#include "platform/context/client_context.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "rules/map_data.h"

namespace brimhold {
namespace {

// How long a dropped player keeps a slot for an automatic rejoin.
constexpr std::int32_t kRejoinTtlMs = 60'000;

// The maps this client could read: a room on any other would leave its players waiting for a
// scene that never loads. A client with none cannot play at all; its rooms keep the full list.
std::vector<std::string_view> PlayableMaps() {
  std::vector<std::string_view> maps;
  for (std::string_view map : MapNames)
    if (SceneManager::Current().IsRegistered(map)) maps.push_back(map);
  // The fallback also keeps the random draw in RandomFreeForAllRoom from working on an empty list.
  if (maps.empty()) maps.assign(std::begin(MapNames), std::end(MapNames));
  return maps;
}

}  // namespace

std::string AllMapsJoined() {
  std::string joined;
  for (std::string_view map : PlayableMaps()) {
    // The separator goes only between names, with none at either end.
    if (!joined.empty()) joined += PropertyKeys::SceneSeparator;
    joined += map;
  }
  return joined;
}

std::string RandomRoomID() {
  // Six digits and the terminating null fit in the eight bytes. A draw of 42 becomes "000042".
  char id[8];
  std::snprintf(id, sizeof id, "%06d", RandomSource::Current().Range(0, 1'000'000));
  return id;
}

RoomOptions RandomFreeForAllRoom(std::int32_t serverTimestamp) {
  const std::vector<std::string_view> maps = PlayableMaps();
  // The map is drawn from the same playable list that AllMapsJoined writes, so the first scene is
  // also among the listed scenes.
  const auto mapIndex = static_cast<std::size_t>(RandomSource::Current().Range(0, static_cast<int>(maps.size())));
  RoomOptions options;
  options.maxPlayers = OfficialMaxPlayers;
  options.lobbyKeys = {std::string(PropertyKeys::GameModeKey), std::string(PropertyKeys::SceneNameKey),
                       std::string(PropertyKeys::AllScenesKey)};
  PropertyTable& p = options.properties;
  p.Set(std::string(PropertyKeys::GameModeKey), static_cast<std::int32_t>(GameMode::FFA));
  p.Set(std::string(PropertyKeys::SceneNameKey), std::string(maps[mapIndex]));
  p.Set(std::string(PropertyKeys::AllScenesKey), AllMapsJoined());
  // RoundTimer::SetUp finds this phase and adopts it, so the first round counts from the timestamp
  // given here. The round length is not set; the master adds it there.
  p.Set(std::string(PropertyKeys::RoundStateKey), static_cast<std::uint8_t>(RoundState::Playing));
  p.Set(std::string(PropertyKeys::RoundStartTimeKey), serverTimestamp);
  options.playerTtlMs = kRejoinTtlMs;
  return options;
}

NewRoomChoice& NewRoomChoice::Current() { return ClientContext::Current().Get<NewRoomChoice>(); }

RoomOptions ChosenRoom(std::int32_t serverTimestamp) {
  // Starting from the full default means a partial choice still gives a complete room: a mode
  // without a map keeps the random map.
  RoomOptions options = RandomFreeForAllRoom(serverTimestamp);
  const NewRoomChoice& choice = NewRoomChoice::Current();
  PropertyTable& p = options.properties;
  if (choice.mode) p.Set(std::string(PropertyKeys::GameModeKey), static_cast<std::int32_t>(*choice.mode));
  if (choice.map.empty()) return options;
  // An unregistered map is only logged, leaving the random scene name in place. The chosen mode
  // still applies, since it was set before this check.
  if (SceneManager::Current().IsRegistered(choice.map))
    p.Set(std::string(PropertyKeys::SceneNameKey), choice.map);
  else
    LogWarning("The map " + choice.map + " could not be loaded: the room gets a random one");
  return options;
}

}  // namespace brimhold
