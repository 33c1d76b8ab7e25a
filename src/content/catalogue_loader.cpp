/*
 * Builds the catalogue in two stages, first each file on its own and then the references between
 * them, and installs it only if neither stage found a problem. Each file has its own JsonReader,
 * which lives through both stages, so a reference error lands with the file that contains it.
 * LoadCatalogue gathers the errors without logging them; InstallCatalogue logs them and hands a
 * good catalogue to the inventory and the gun-game ladders.
 */
#include "content/catalogue_loader.h"

#include <functional>

#include "content/ammunition_reader.h"
#include "content/attachment_reader.h"
#include "content/catalogue_checks.h"
#include "content/gun_game_ladders.h"
#include "content/inventory_lists_reader.h"
#include "content/json_file.h"
#include "content/weapon_reader.h"
#include "equipment/inventory_manager.h"
#include "equipment/weapon_templates.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

// Reads one file's top-level object with `read`.
void ReadFile(const std::filesystem::path& path, JsonReader& reader, const std::function<void(FieldReader&)>& read) {
  std::optional<Json> document = ReadJsonFile(path, reader);
  if (!document) return;
  // The empty path makes top-level members appear under their bare key, such as "weapons". The
  // FieldReader refers to the document without copying it, so the document must outlive it.
  FieldReader file(reader, *document, "");
  try {
    read(file);
    // Must follow read: a key that has not been asked for by now is reported as unknown.
    file.Finish();
  } catch (const nlohmann::json::exception& error) {
    // The readers check each value before they convert it; this keeps a slip in them from
    // taking the start-up down.
    reader.AddError({}, std::string("unreadable content: ") + error.what());
  }
}

}  // namespace

CatalogueLoadResult LoadCatalogue(const std::filesystem::path& dataFolder) {
  auto readerOf = [&](const char* name) { return JsonReader((dataFolder / name).generic_string()); };
  JsonReader weaponsFile = readerOf(WeaponsFile);
  JsonReader ammunitionFile = readerOf(AmmunitionFile);
  JsonReader attachmentsFile = readerOf(AttachmentsFile);
  JsonReader inventoryFile = readerOf(InventoryFile);
  JsonReader laddersFile = readerOf(GunGameLaddersFile);
  const auto allOk = [&] {
    return weaponsFile.Ok() && ammunitionFile.Ok() && attachmentsFile.Ok() && inventoryFile.Ok() && laddersFile.Ok();
  };

  Catalogue catalogue;
  ReadFile(dataFolder / WeaponsFile, weaponsFile, [&](FieldReader& file) { catalogue.weapons = ReadWeapons(file); });
  ReadFile(dataFolder / AmmunitionFile, ammunitionFile,
           [&](FieldReader& file) { catalogue.ammunition = ReadAmmunition(file); });
  ReadFile(dataFolder / AttachmentsFile, attachmentsFile,
           [&](FieldReader& file) { catalogue.attachments = ReadAttachments(file); });
  ReadFile(dataFolder / InventoryFile, inventoryFile,
           [&](FieldReader& file) { catalogue.lists = ReadInventoryLists(file); });
  ReadFile(dataFolder / GunGameLaddersFile, laddersFile,
           [&](FieldReader& file) { catalogue.ladders = ReadGunGameLadders(file); });
  // Readers drop entries that have problems, so checking references after a failed read would
  // blame good ones. If weapon 7 were dropped for a bad field, each list naming 7 would get an
  // error as well.
  if (allOk()) {
    // The first ammunition type is the default, so an empty list leaves none to fall back on.
    if (catalogue.ammunition.empty()) ammunitionFile.AddError("ammunition", "must not be empty");
    CheckInventoryLists(catalogue, inventoryFile);
    CheckWeaponAttachments(catalogue, weaponsFile);
    CheckGunGameLadders(catalogue, laddersFile);
  }

  CatalogueLoadResult result;
  // Errors come out grouped by file in this fixed order, with a file's reading errors ahead of its
  // reference errors.
  for (const JsonReader* file : {&weaponsFile, &ammunitionFile, &attachmentsFile, &inventoryFile, &laddersFile})
    result.errors.insert(result.errors.end(), file->Errors().begin(), file->Errors().end());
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
  // A reference into loaded, which therefore has to stay alive until the last call below.
  const Catalogue& catalogue = *loaded.catalogue;
  InventoryManager::Create(
      InventoryCatalogue(catalogue.weapons, catalogue.attachments, catalogue.ammunition, catalogue.lists));
  RegisterCatalogueTemplates();
  InstallGunGameLadders(catalogue.ladders);
  return true;
}

}  // namespace brimhold
