#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "guard/weapon_limits.h"
#include "platform/math/vec3.h"

namespace brimhold::guard {

// What the guard knows of one map: where bodies may appear and where each side's flag stands.
struct MapRules {
  std::vector<Vec3> spawnPoints;          // feet positions
  std::map<std::string, Vec3> flagBases;  // by side name; on the ground
};

// What every room's guard checks against, read once from the data folder the game uses.
struct GuardRules {
  WeaponLimits weapons;
  std::map<std::string, MapRules> maps;  // by map (scene) name

  // The rules from dataFolder, or null with *error naming what did not load. A map that
  // does not load is left out (and logged): rooms on it refuse every position.
  static std::shared_ptr<const GuardRules> Load(const std::filesystem::path& dataFolder, std::string* error);
  // A map's rules; null for a map the rules do not know.
  const MapRules* MapOf(const std::string& mapName) const;
};

}  // namespace brimhold::guard
