/*
 * Defines the kinds of purchase and pairs them with text names, listed in order of enumerator
 * value.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// What a purchase concerns.
enum class PurchaseType : int { Weapon = 0, Attachment = 1, Ammo = 2 };

template <> struct EnumNames<PurchaseType> {
  static constexpr std::array<std::string_view, 3> names{"Weapon", "Attachment", "Ammo"};
};

}  // namespace brimhold
