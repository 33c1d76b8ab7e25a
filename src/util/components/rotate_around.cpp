/*
 * Orbits an object around a pivot by moving it onto the pivot, turning it there and moving it
 * back.
 */
#include "util/components/rotate_around.h"

#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform_math.h"

namespace brimhold {

void RotateAround::FixedUpdate() {
  Transform& self = transform();
  const float angle = DegreesPerSecond * Time::Current().deltaTime();
  self.SetPosition(self.position() + transform_math::Rotate(self.rotation(), Pivot));
  if (RotateX) self.Rotate({angle, 0, 0});
  if (RotateY) self.Rotate({0, angle, 0});
  if (RotateZ) self.Rotate({0, 0, angle});
  // The offset is rotated again because the turn changed the rotation; reusing the offset from
  // before the turn would only spin the object in place.
  self.SetPosition(self.position() - transform_math::Rotate(self.rotation(), Pivot));
}

}  // namespace brimhold
