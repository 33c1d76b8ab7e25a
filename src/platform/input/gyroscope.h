#pragma once

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

// The device's gyroscope as data: the platform writes the readings while it is enabled,
// the view reads them.
struct Gyroscope {
  bool enabled = false;
  Quat attitude = Quat::Identity();
  Vec3 rotationRate;  // radians per second about the device axes
};

}  // namespace brimhold
