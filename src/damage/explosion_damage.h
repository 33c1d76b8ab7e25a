#pragma once

#include "platform/math/vec3.h"

namespace brimhold {

class PhysicsWorld;

// What an explosion deals at a distance: linear falloff from the full damage at the centre,
// never below 0.5 inside the radius, nothing beyond it. A radius or damage that is not a
// positive finite number deals nothing, so the falloff never divides by zero or heals.
float ExplosionDamageAt(float damage, float radius, float distance);

// Whether scenery stands between the explosion and a point: static colliders block, bodies,
// players and their hit boxes do not.
bool IsShielded(const PhysicsWorld& world, Vec3 explosion, Vec3 target);

}  // namespace brimhold
