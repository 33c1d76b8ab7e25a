#pragma once

#include "platform/json/json_reader.h"
#include "rules/catalogue.h"

namespace brimhold {

// The checks that span files, run once every file has been read: the inventory's lists name
// weapons (knives only in the knife list) and attachments, and each weapon's attachment slots
// name attachments of the slot's type, with a default among the options that every player
// owns from the start.
void CheckInventoryLists(const Catalogue& catalogue, JsonReader& inventoryFile);
void CheckWeaponAttachments(const Catalogue& catalogue, JsonReader& weaponsFile);

}  // namespace brimhold
