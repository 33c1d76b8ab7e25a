#pragma once

#include <array>
#include <vector>

#include "rules/field_reader.h"
#include "rules/inventory_lists.h"

namespace brimhold {

// The members of inventory.json and the lists they fill.
struct InventoryListKey {
  const char* key;
  std::vector<int> InventoryLists::*list;
};

inline constexpr std::array<InventoryListKey, 8> InventoryListKeys{{
    {"assaultWeapons", &InventoryLists::AssaultWeapons},
    {"engineerWeapons", &InventoryLists::EngineerWeapons},
    {"supportWeapons", &InventoryLists::SupportWeapons},
    {"reconWeapons", &InventoryLists::ReconWeapons},
    {"secondaryWeapons", &InventoryLists::SecondaryWeapons},
    {"knives", &InventoryLists::Knives},
    {"specialWeapons", &InventoryLists::SpecialWeapons},
    {"defaultAttachments", &InventoryLists::DefaultAttachments},
}};

// Reads inventory.json: the weapon id lists per class and slot and the default attachments.
// Whether the ids name catalogue entries is checked once every file is read.
InventoryLists ReadInventoryLists(FieldReader& file);

}  // namespace brimhold
