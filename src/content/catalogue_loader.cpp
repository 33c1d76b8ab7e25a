#include "content/catalogue_loader.h"

#include <functional>

#include "content/ammunition_reader.h"
#include "content/attachment_reader.h"
#include "content/catalogue_checks.h"
#include "content/inventory_lists_reader.h"
#include "content/json_file.h"
#include "content/weapon_reader.h"
#include "equipment/inventory_manager.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

// Reads one file's top-level object with `read`.
void ReadFile(const std::filesystem::path& path, LoadErrors& errors,
              const std::function<void(FieldReader&)>& read) {
  std::optional<nlohmann::json> document = ReadJsonFile(path, errors);
  if (!document) return;
  FieldReader file(*document, "", errors);
  try {
    read(file);
    file.Finish();
  } catch (const nlohmann::json::exception& error) {
    // The readers check each value before they convert it; this keeps a slip in them from
    // taking the start-up down.
    errors.AddToFile(std::string("unreadable content: ") + error.what());
  }
}

}  // namespace

CatalogueLoadResult LoadCatalogue(const std::filesystem::path& dataFolder) {
  CatalogueLoadResult result;
  auto errorsOf = [&](const char* name) {
    return LoadErrors(result.errors, (dataFolder / name).generic_string());
  };
  LoadErrors weaponsErrors = errorsOf(WeaponsFile);
  LoadErrors ammunitionErrors = errorsOf(AmmunitionFile);
  LoadErrors attachmentsErrors = errorsOf(AttachmentsFile);
  LoadErrors inventoryErrors = errorsOf(InventoryFile);

  Catalogue catalogue;
  ReadFile(dataFolder / WeaponsFile, weaponsErrors,
           [&](FieldReader& file) { catalogue.weapons = ReadWeapons(file); });
  ReadFile(dataFolder / AmmunitionFile, ammunitionErrors,
           [&](FieldReader& file) { catalogue.ammunition = ReadAmmunition(file); });
  ReadFile(dataFolder / AttachmentsFile, attachmentsErrors,
           [&](FieldReader& file) { catalogue.attachments = ReadAttachments(file); });
  ReadFile(dataFolder / InventoryFile, inventoryErrors,
           [&](FieldReader& file) { catalogue.lists = ReadInventoryLists(file); });
  if (!result.errors.empty()) return result;

  if (catalogue.ammunition.empty()) ammunitionErrors.Add("ammunition", "must not be empty");
  CheckInventoryLists(catalogue, inventoryErrors);
  CheckWeaponAttachments(catalogue, weaponsErrors);
  if (result.errors.empty()) result.catalogue = std::move(catalogue);
  return result;
}

bool InstallCatalogue(const std::filesystem::path& dataFolder) {
  CatalogueLoadResult loaded = LoadCatalogue(dataFolder);
  for (const std::string& error : loaded.errors) LogError(error);
  if (!loaded.catalogue) {
    LogError("The weapon catalogue has errors; the game cannot start.");
    return false;
  }
  const Catalogue& catalogue = *loaded.catalogue;
  InventoryManager::Create(InventoryCatalogue(catalogue.weapons, catalogue.attachments,
                                              catalogue.ammunition, catalogue.lists));
  return true;
}

}  // namespace brimhold
