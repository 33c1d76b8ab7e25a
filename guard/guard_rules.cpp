/*
 * Builds the rules that guards share: weapon limits from the catalogue, then spawn points and flag
 * bases for the maps that load. A missing catalogue or no maps at all fails the load, while a
 * single bad map is merely left out.
 */
#include "guard/guard_rules.h"

#include "guard/movement_check.h"
#include "platform/log/log.h"
#include "rules/catalogue_loader.h"
#include "rules/map_data.h"
#include "rules/map_names.h"

namespace brimhold::guard {
namespace {

MapRules RulesOf(const MapData& map) {
  MapRules rules{map.spawnPoints, {}};
  // emplace keeps the first base if a team is listed twice.
  for (const MapFlagBase& base : map.flagBases) rules.flagBases.emplace(base.team, base.position);
  return rules;
}

}  // namespace

std::shared_ptr<const GuardRules> GuardRules::Load(const std::filesystem::path& dataFolder, std::string* error) {
  CatalogueLoadResult catalogue = LoadCatalogue(dataFolder);
  if (!catalogue.catalogue) {
    if (error) *error = "the weapon catalogue does not load: " + catalogue.errors.front();
    return nullptr;
  }
  // Uses the movement guard's own top speed, so a launcher's range allows for a shooter moving as
  // fast as that guard accepts.
  auto rules = std::make_shared<GuardRules>(
      GuardRules{WeaponLimits(*catalogue.catalogue, PlayerBodyRegions, MovementCheck().MaxSpeed()), {}});
  for (std::string_view map : MapNames) {
    // The result is dereferenced unchecked, so each name in MapNames must have a file name.
    const std::filesystem::path file = dataFolder / "maps" / std::string(*MapFileName(map));
    MapLoadResult loaded = LoadMapData(file.string());
    if (loaded.map)
      rules->maps.emplace(std::string(map), RulesOf(*loaded.map));
    else
      LogError("guard: map " + std::string(map) + " left out, no room plays on it: " + loaded.error);
  }
  if (rules->maps.empty()) {
    if (error) *error = "no map loads from " + (dataFolder / "maps").string();
    return nullptr;
  }
  return rules;
}

const MapRules* GuardRules::MapOf(const std::string& mapName) const {
  const auto found = maps.find(mapName);
  return found == maps.end() ? nullptr : &found->second;
}

}  // namespace brimhold::guard
