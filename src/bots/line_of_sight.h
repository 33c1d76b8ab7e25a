#pragma once

#include "platform/math/vec3.h"

namespace brimhold {

class GameObject;

// Whether a ray from the eye to the point meets the target (or nothing) before anything
// else solid in the current client's physics scene; the viewer's own colliders are
// passed through.
bool InLineOfSight(Vec3 eye, Vec3 point, const GameObject& viewer, const GameObject& target);

}  // namespace brimhold
