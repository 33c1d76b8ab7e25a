/*
 * Finds the loaded scene that is a known map and hands out its data. Each client context has its
 * own folder and cache, so the folder must be set before the first lookup.
 */
#include "bots/bot_map.h"

#include <map>
#include <memory>

#include "platform/context/client_context.h"
#include "platform/engine/scene_manager.h"
#include "rules/map_data.h"

namespace brimhold {
namespace {

struct BotMaps {
  std::string dataFolder;
  std::map<std::string, std::unique_ptr<MapData>, std::less<>> read;  // null: unreadable
};

const MapData* MapNamed(BotMaps& maps, std::string_view name) {
  auto found = maps.read.find(name);
  if (found == maps.read.end()) {
    // The name must be one MapFileName knows, since its result is dereferenced unchecked; names
    // from MapNames are passed in.
    MapLoadResult loaded = LoadMapData(maps.dataFolder + "/maps/" + std::string(*MapFileName(name)));
    auto map = loaded.map ? std::make_unique<MapData>(std::move(*loaded.map)) : nullptr;
    // A failed load is stored as null too, so it is not tried again.
    found = maps.read.emplace(std::string(name), std::move(map)).first;
  }
  return found->second.get();
}

}  // namespace

void SetBotDataFolder(const std::string& dataFolder) {
  ClientContext::Current().Get<BotMaps>().dataFolder = dataFolder;
}

const MapData* CurrentBotMap() {
  BotMaps& maps = ClientContext::Current().Get<BotMaps>();
  const SceneManager& scenes = SceneManager::Current();
  for (std::string_view name : MapNames)
    if (scenes.IsLoaded(name)) return MapNamed(maps, name);
  return nullptr;
}

}  // namespace brimhold
