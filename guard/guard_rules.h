#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "guard/weapon_limits.h"
#include "platform/math/vec3.h"

namespace brimhold::guard {

// What every room's guard checks against, read once from the data folder the game uses.
struct GuardRules {
  WeaponLimits weapons;
  std::map<std::string, std::vector<Vec3>> spawnPoints;  // by map (scene) name; feet positions

  // The rules from dataFolder, or null with *error naming what did not load.
  static std::shared_ptr<const GuardRules> Load(const std::filesystem::path& dataFolder, std::string* error);
  // The spawn points of a map; null for a map the rules do not know.
  const std::vector<Vec3>* SpawnsOf(const std::string& mapName) const;
};

}  // namespace brimhold::guard
