#include "guard/guard_rules.h"

#include "rules/catalogue_loader.h"
#include "rules/map_data.h"
#include "rules/map_names.h"

namespace brimhold::guard {

std::shared_ptr<const GuardRules> GuardRules::Load(const std::filesystem::path& dataFolder, std::string* error) {
  CatalogueLoadResult catalogue = LoadCatalogue(dataFolder);
  if (!catalogue.catalogue) {
    if (error) *error = "the weapon catalogue does not load: " + catalogue.errors.front();
    return nullptr;
  }
  auto rules = std::make_shared<GuardRules>(GuardRules{WeaponLimits(*catalogue.catalogue), {}});
  for (std::string_view map : MapNames) {
    const std::filesystem::path file = dataFolder / "maps" / std::string(*MapFileName(map));
    MapLoadResult loaded = LoadMapData(file.string());
    if (!loaded.map) {
      if (error) *error = loaded.error;
      return nullptr;
    }
    rules->spawnPoints.emplace(std::string(map), loaded.map->spawnPoints);
  }
  return rules;
}

const std::vector<Vec3>* GuardRules::SpawnsOf(const std::string& mapName) const {
  const auto found = spawnPoints.find(mapName);
  return found == spawnPoints.end() ? nullptr : &found->second;
}

}  // namespace brimhold::guard
