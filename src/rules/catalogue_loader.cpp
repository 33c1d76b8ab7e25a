/*
 * Turns the five data files into one Catalogue or a list of errors. Each file has its own
 * JsonReader, which gathers that file's problems while ReadFile parses it and passes the top-level
 * object to the matching section reader. The checks that compare files come after all five reads
 * and write into the same readers. At the end the errors are joined, and the catalogue is handed
 * over only when there are none.
 */
#include "rules/catalogue_loader.h"

#include <functional>

#include "rules/ammunition_reader.h"
#include "rules/attachment_reader.h"
#include "rules/catalogue_checks.h"
#include "rules/gun_game_ladder_reader.h"
#include "rules/inventory_lists_reader.h"
#include "rules/json_file.h"
#include "rules/weapon_reader.h"

namespace brimhold {
namespace {

// Reads one file's top-level object with `read`.
void ReadFile(const std::filesystem::path& path, JsonReader& reader, const std::function<void(FieldReader&)>& read) {
  // A file that yields no object has its reason recorded in reader by now, so the callback is
  // skipped and that part of the catalogue stays empty.
  std::optional<Json> document = ReadJsonFile(path, reader);
  if (!document) return;
  FieldReader file(reader, *document, "");
  try {
    read(file);
    // Has to follow read, because it reports each member that read did not ask for.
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
  // Refused entries are absent from the lists, so after a failed read these checks would call ids
  // unknown that the file does contain.
  if (allOk()) {
    if (catalogue.ammunition.empty()) ammunitionFile.AddError("ammunition", "must not be empty");
    CheckInventoryLists(catalogue, inventoryFile);
    CheckWeaponAttachments(catalogue, weaponsFile);
    CheckGunGameLadders(catalogue, laddersFile);
  }

  CatalogueLoadResult result;
  // Walks pointers so that the readers are not copied; errors come out grouped by file in this
  // order.
  for (const JsonReader* file : {&weaponsFile, &ammunitionFile, &attachmentsFile, &inventoryFile, &laddersFile})
    result.errors.insert(result.errors.end(), file->Errors().begin(), file->Errors().end());
  if (result.errors.empty()) result.catalogue = std::move(catalogue);
  return result;
}

}  // namespace brimhold
