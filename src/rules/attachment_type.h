/*
 * Defines the attachment slots with two parallel text tables in the order of the enum's numbers.
 * Rail = 3 has "Rail" and "rail" at index 3, so a new slot needs an entry in both.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// An attachment slot of a weapon.
enum class AttachmentType : int { Sight = 0, Barrel = 1, Muzzle = 2, Rail = 3, Magazine = 4 };

template <> struct EnumNames<AttachmentType> {
  static constexpr std::array<std::string_view, 5> names{"Sight", "Barrel", "Muzzle", "Rail", "Magazine"};
  static constexpr std::array<std::string_view, 5> displayKeys{"sight", "barrel", "muzzle", "rail", "magazine"};
};

}  // namespace brimhold
