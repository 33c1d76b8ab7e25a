#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "rules/purchase_type.h"

namespace brimhold {

// The translation of a key, or nothing when the table has none. The catalogue
// asks through this so that it does not depend on who holds the table.
using TranslationLookup = std::function<std::optional<std::string>(std::string_view key)>;

// Whether the player bought an item (the save handler answers).
using BoughtItemQuery = std::function<bool(PurchaseType type, int id)>;

}  // namespace brimhold
