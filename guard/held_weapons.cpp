/*
 * Remembers the held weapon and the last four put away, each with the time it was replaced, so
 * late hits can be matched.
 */
#include "guard/held_weapons.h"

#include <algorithm>

namespace brimhold::guard {

void HeldWeapons::Hold(int weaponId, std::uint32_t nowMs) {
  if (weaponId == current_) return;
  if (current_ != None) {
    // Shifting first frees the front slot; the oldest of the four drops out.
    std::shift_right(earlier_.begin(), earlier_.end(), 1);
    earlier_.front() = {current_, nowMs};
  }
  current_ = weaponId;
}

bool HeldWeapons::HeldWithin(int weaponId, std::uint32_t withinMs, std::uint32_t nowMs) const {
  if (weaponId == None) return false;
  if (weaponId == current_) return true;
  return std::any_of(earlier_.begin(), earlier_.end(),
                     [&](const Earlier& e) { return e.weaponId == weaponId && nowMs - e.untilMs <= withinMs; });
}

}  // namespace brimhold::guard
