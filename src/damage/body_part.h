#pragma once

#include "platform/engine/component.h"
#include "platform/math/vec3.h"

namespace brimhold {

// A hit box of a player's body: a bullet that reaches it hands over the damage it still
// carries, the weapon that fired it, where it was fired from and where it struck.
class BodyPart : public Component {
public:
  virtual void Damage(float damage, int weaponID, const Vec3& origin, const Vec3& hitPoint) {
    (void)damage, (void)weaponID, (void)origin, (void)hitPoint;
  }
};

}  // namespace brimhold
