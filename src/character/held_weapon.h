#pragma once

#include "platform/math/vec2.h"

namespace brimhold {

// What the view needs of the local player's weapons: whether a loadout is taken, whether
// a weapon is drawn and aimed, and how much aiming through its sight slows the view.
struct HeldWeapon {
  bool setUp = false;
  bool drawn = false;
  bool aimed = false;
  Vec2 sensitivityMultiplier{1, 1};
};

// The weapons of the current client as the view sees them; no weapon until the weapon
// side installs itself.
class IHeldWeapon {
public:
  virtual ~IHeldWeapon() = default;
  virtual HeldWeapon Held() = 0;

  static IHeldWeapon& Current();
  // Not owned; null goes back to no weapon.
  static void InstallCurrent(IHeldWeapon* weapons);
};

}  // namespace brimhold
