#pragma once

#include <string>

#include "rules/map_data.h"

namespace brimhold {

class GameObject;

// Turns a map into scene objects of the current client: a root named after the map with
// one child per block ("Block <index>", tagged with the block's surface, with a box
// Collider) and a "PlayArea" child holding the play area's trigger. The colliders enter the
// physics world when the objects wake (at once, or when the scene build closes).
GameObject* BuildMapScene(const MapData& map);

// Registers a scene under the map's name that builds it; loading the scene by that name
// (from a vote or the room's level name) makes the map.
void RegisterMapScene(MapData map);

// Loads the game's maps from a data/maps folder and registers a scene for each that loads;
// a file that is refused is logged and left out. Returns how many were registered.
int RegisterMapScenes(const std::string& mapsFolder);

}  // namespace brimhold
