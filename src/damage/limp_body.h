#pragma once

#include "platform/math/vec3.h"

namespace brimhold::damage {

// The networked player of a body: when the body goes limp or stands, it hands that on to the
// weapon model it shows. The hit boxes find it above them.
class IWeaponModelHolder {
public:
  virtual ~IWeaponModelHolder() = default;
  virtual void SetWeaponRagdolled(bool ragdolled) = 0;
};

// The body animation: the velocity it plays, which the bones keep as they start to fall.
class IBodyMotion {
public:
  virtual ~IBodyMotion() = default;
  virtual Vec3 BodyVelocity() const = 0;
};

}  // namespace brimhold::damage
