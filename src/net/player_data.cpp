/*
 * Packs a player's starting values into an array and unpacks them again, so that a bad array
 * yields defaults and never a mix.
 */
#include "net/player_data.h"

#include <cmath>

namespace brimhold {

ValueArray PlayerData::GetData(float health, int weapon, Team team) {
  return {Value(health), Value(std::int32_t{weapon}), Value(static_cast<std::int32_t>(team))};
}

bool PlayerData::TryGetValues(const ValueArray& data, float& health, int& weapon, Team& team) {
  // Set first, so every failing return leaves these defaults.
  health = 100;
  weapon = 0;
  team = Team::RGF;
  if (data.size() != 3) return false;
  const float* h = data[0].As<float>();
  const std::int32_t* w = data[1].As<std::int32_t>();
  const std::int32_t* t = data[2].As<std::int32_t>();
  // All three are checked before any is assigned; a weapon sent as a float gives a null pointer
  // and fails the whole array.
  if (!h || !w || !t || !std::isfinite(*h) || !IsDeclared(static_cast<Team>(*t))) return false;
  health = *h;
  weapon = *w;
  team = static_cast<Team>(*t);
  return true;
}

}  // namespace brimhold
