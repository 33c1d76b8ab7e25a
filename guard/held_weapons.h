#pragma once

#include <array>
#include <cstdint>

namespace brimhold::guard {

// The weapon a body's stream says it holds, and when it last held the few before it: a
// grenade or a rocket lands after its thrower has put the launcher away.
class HeldWeapons {
public:
  static constexpr int None = -1;

  void Hold(int weaponId, std::uint32_t nowMs);
  int Current() const { return current_; }
  // Whether the body holds the weapon now or put it away at most withinMs ago.
  bool HeldWithin(int weaponId, std::uint32_t withinMs, std::uint32_t nowMs) const;

private:
  struct Earlier {
    int weaponId = None;
    std::uint32_t untilMs = 0;
  };
  int current_ = None;
  std::array<Earlier, 4> earlier_{};  // the most recent first
};

}  // namespace brimhold::guard
