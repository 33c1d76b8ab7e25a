#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// Where a change detector stands between two serialisation ticks.
enum class SyncState : int { Idle = 0, BeganMove = 1, Moving = 2 };

template <> struct EnumNames<SyncState> {
  static constexpr std::array<std::string_view, 3> names{"Idle", "BeganMove", "Moving"};
};

}  // namespace brimhold
