/*
 * Loads the whole catalogue before it changes anything installed, so a failed load leaves the
 * inventory, templates and ladders as they were.
 */
#include "content/catalogue_install.h"

#include "content/gun_game_ladders.h"
#include "equipment/inventory_manager.h"
#include "equipment/weapon_templates.h"
#include "platform/log/log.h"
#include "rules/catalogue_loader.h"

namespace brimhold {

bool InstallCatalogue(const std::filesystem::path& dataFolder) {
  CatalogueLoadResult loaded = LoadCatalogue(dataFolder);
  // Logs the errors first, so they appear ahead of the closing message below.
  for (const std::string& error : loaded.errors) LogError(error);
  if (!loaded.catalogue) {
    LogError("The weapon catalogue has errors; the game cannot start.");
    return false;
  }
  // Refers into the load result, which must stay alive until the ladders are installed.
  const Catalogue& catalogue = *loaded.catalogue;
  InventoryManager::Create(
      InventoryCatalogue(catalogue.weapons, catalogue.attachments, catalogue.ammunition, catalogue.lists));
  RegisterCatalogueTemplates();
  InstallGunGameLadders(catalogue.ladders);
  return true;
}

}  // namespace brimhold
