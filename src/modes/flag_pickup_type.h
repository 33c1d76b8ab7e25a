#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// What touching a flag does: steal the enemy's flag or return one's own.
enum class FlagPickupType : int { Steal = 0, Return = 1 };

template <> struct EnumNames<FlagPickupType> {
  static constexpr std::array<std::string_view, 2> names{"Steal", "Return"};
};

}  // namespace brimhold
