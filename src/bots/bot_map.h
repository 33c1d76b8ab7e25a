#pragma once

#include <string>

namespace brimhold {

struct MapData;

// Where the bots of the current client read the maps from.
void SetBotDataFolder(const std::string& dataFolder);

// The map of the match the current client is in, read once per client; null outside a
// match or when the map cannot be read.
const MapData* CurrentBotMap();

}  // namespace brimhold
