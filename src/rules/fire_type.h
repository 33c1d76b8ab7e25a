/*
 * Pairs each fire mode with the text at the same index, so values and names must keep one order.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// A gun's fire mode.
enum class FireType : int { Semi = 0, Burst = 1, Auto = 2 };

template <> struct EnumNames<FireType> {
  static constexpr std::array<std::string_view, 3> names{"Semi", "Burst", "Auto"};
};

}  // namespace brimhold
