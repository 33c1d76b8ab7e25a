/*
 * Checks a scene name against the map list and the registered scenes, and logs an error for a
 * refused one.
 */
#include "match/match_scene_names.h"

#include <algorithm>
#include <string>

#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "rules/map_names.h"

namespace brimhold {

bool IsMapScene(std::string_view name) {
  // A listed map can still fail here, since one that did not load has no scene.
  return std::ranges::find(MapNames, name) != std::end(MapNames) && SceneManager::Current().IsRegistered(name);
}

bool AcceptRoomScene(std::string_view name) {
  if (IsMapScene(name)) return true;
  LogError("Refusing to load scene \"" + std::string(name) + "\": it is not one of the maps");
  return false;
}

}  // namespace brimhold
