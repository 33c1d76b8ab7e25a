#pragma once

#include <string>

namespace brimhold {

class GameObject;
class WeaponData;
struct WeaponTemplateData;

// The names weapon objects are registered under: "weapon-" and the weapon id
// for the first-person weapon, "network-weapon-" and the id for the remote
// model.
std::string WeaponTemplateName(int weaponId);
std::string NetworkWeaponTemplateName(int weaponId);
// The inventory's object, with every template and remote model of the
// catalogue.
inline constexpr const char* InventoryTemplateName = "InventoryManager";

// The synthesised shot of the weapon's kind, as its model is chosen.
std::string FireSoundOf(const WeaponTemplateData& data);

// Registers, for the catalogue installed in the current context: every weapon,
// every attachment model (under its instantiation name), every remote model,
// the inventory, the shots and the kits.
void RegisterCatalogueTemplates();

// Fills root as the first-person weapon of a definition: the weapon component
// with the authored values, its animation driver, fire point, built-in
// attachment models, the placements of the models it can fit, and its
// attachment slots.
void BuildWeapon(GameObject& root, const WeaponData& data);

}  // namespace brimhold
