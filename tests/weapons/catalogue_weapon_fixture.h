#pragma once

#include <filesystem>

#include "content/catalogue_install.h"
#include "equipment/inventory_manager.h"
#include "equipment/weapon_templates.h"
#include "platform/engine/templates.h"
#include "weapon_fixture.h"

namespace brimhold::testing {

// The shipped catalogue with its templates and the inventory object.
class CatalogueWeaponTest : public WeaponTest {
protected:
  CatalogueWeaponTest() {
    EXPECT_TRUE(InstallCatalogue(std::filesystem::path(BRIMHOLD_SOURCE_DIR) / "data"));
    Instantiate(InventoryTemplateName);
  }

  // A first-person weapon made from its template, set up and ready to fire.
  Weapon* Spawn(int weaponId, const WeaponLoadout& weaponLoadout) {
    GameObject* object = Instantiate(WeaponTemplateName(weaponId));
    if (!object) return nullptr;
    auto* weapon = object->GetComponent<Weapon>();
    weapon->Setup(weaponLoadout);
    Frames(6);
    return weapon;
  }
};

}  // namespace brimhold::testing
