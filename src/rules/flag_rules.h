#pragma once

#include <cstdint>

#include "platform/math/vec3.h"

namespace brimhold {

// Capture the flag as the game plays it and the room server's guard checks it: the two
// flags' scene views, the calls on them, and how close a player comes to touch a flag or
// to capture the one it carries.
struct FlagRules {
  // The scene views of the two flags, one per side (RGF, then Marines).
  static constexpr std::int32_t FirstViewId = 900;
  static constexpr const char* PickupCall = "OnPickup";
  static constexpr const char* ReturnCall = "OnReturn";
  static constexpr const char* StateCall = "OnFlagState";
  static constexpr const char* CaptureCall = "OnCapture";
  static constexpr const char* DropCall = "OnDrop";
  // A carried flag this close to the carrier's own flag at its base is captured.
  static constexpr float CaptureDistance = 5;
  // The flag's trigger: a player whose feet come this close (and this far above or below)
  // touches it.
  static constexpr float TouchRadius = 1.5f;
  static constexpr float TouchHeight = 2.5f;
  // Where a carried flag rides, above the carrier's feet.
  static constexpr Vec3 CarriedAt{0, 1.2f, 0};
};

}  // namespace brimhold
