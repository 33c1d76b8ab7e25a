#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// Why a player is voted out of the room.
enum class KickReason : int { Rude = 0, Cheating = 1, Other = 2 };

template <> struct EnumNames<KickReason> {
  static constexpr std::array<std::string_view, 3> names{"Rude", "Cheating", "Other"};
  static constexpr std::array<std::string_view, 3> displayKeys{"rude", "cheating", "other"};
};

}  // namespace brimhold
