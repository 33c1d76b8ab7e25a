#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rules/catalogue.h"

namespace brimhold {

// The files of the weapon catalogue inside the data folder.
inline constexpr const char* WeaponsFile = "weapons.json";
inline constexpr const char* AmmunitionFile = "ammunition.json";
inline constexpr const char* AttachmentsFile = "attachments.json";
inline constexpr const char* InventoryFile = "inventory.json";
inline constexpr const char* GunGameLaddersFile = "gungame.json";

// A catalogue, or the list of everything wrong with the files (then no catalogue).
struct CatalogueLoadResult {
  std::optional<Catalogue> catalogue;
  std::vector<std::string> errors;
};

// Reads and validates the catalogue files in dataFolder. Problems within a file are all
// reported; references between files are checked once every file reads cleanly.
CatalogueLoadResult LoadCatalogue(const std::filesystem::path& dataFolder);

}  // namespace brimhold
