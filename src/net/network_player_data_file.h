#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "net/network_player_data.h"

namespace brimhold {

inline constexpr const char* NetworkPlayerDataFile = "network_player.json";

// Reads the player sync settings. Every member is optional (a missing one keeps its
// default); an unknown member, a value of the wrong type or out of range is an error naming
// the file and the field, and then nothing is returned. The errors go to the log.
std::optional<NetworkPlayerData> LoadNetworkPlayerData(const std::filesystem::path& path);

// Loads <dataFolder>/network_player.json into the current client's settings; a file with
// errors leaves the settings as they were and answers false.
bool InstallNetworkPlayerData(const std::string& dataFolder);

}  // namespace brimhold
