#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "profile/purchase_type.h"

namespace brimhold {

// The translation of a key, or nothing when the table has none. The catalogue
// asks through this so that it does not depend on who holds the table.
using TranslationLookup = std::function<std::optional<std::string>(std::string_view key)>;

// Whether the player bought an item (the save handler answers).
using BoughtItemQuery = std::function<bool(PurchaseType type, int id)>;

// The save handler installs its purchase query in its client context. Until
// then (and without a profile) every weapon counts as owned, and an attachment
// or ammunition type only when the inventory calls it a default item.
void InstallBoughtItemQuery(BoughtItemQuery query);
bool BoughtItem(PurchaseType type, int id);
// BoughtItem of the current context as a query, for the catalogue's unlock
// checks.
BoughtItemQuery CurrentBoughtItemQuery();

// The current context's translation table as a lookup: a key the table does not
// translate (it reads as itself) gives nothing.
TranslationLookup CurrentTranslationLookup();

}  // namespace brimhold
