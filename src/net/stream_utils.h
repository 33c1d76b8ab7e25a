#pragma once

#include <optional>
#include <string_view>

#include "character/movement_state.h"

namespace brimhold {

// Reads a player status text: three integers separated by commas, movement state, weapon
// id and weapon state. A text of another shape is logged and gives nothing.
struct StreamUtils {
  static std::optional<MovementState> playerState(std::string_view data);
  static std::optional<int> weaponID(std::string_view data);
  static std::optional<int> weaponState(std::string_view data);
};

}  // namespace brimhold
