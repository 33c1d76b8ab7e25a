/*
 * Tests sight by walking along the ray's hits and letting the first object that is not the viewer
 * decide. This relies on the hits coming nearest first.
 */
#include "bots/line_of_sight.h"

#include "platform/engine/game_object.h"
#include "platform/physics/components/physics_scene.h"

namespace brimhold {
namespace {

// Colliders may sit on child objects, so those count as the root; a hit with no object belongs to
// neither side and blocks the view.
bool IsPartOf(const GameObject* object, const GameObject& root) {
  return object && (object == &root || object->transform().IsChildOf(root.transform()));
}

}  // namespace

bool InLineOfSight(Vec3 eye, Vec3 point, const GameObject& viewer, const GameObject& target) {
  const Vec3 to = point - eye;
  const float distance = to.Magnitude();
  // Also keeps the division by distance below from dividing by zero.
  if (distance <= 0) return true;
  PhysicsScene& scene = PhysicsScene::Current();
  for (const RaycastHit& hit : scene.world().RaycastAll(eye, to / distance, distance)) {
    const GameObject* object = scene.ObjectOf(hit);
    if (IsPartOf(object, viewer)) continue;
    return IsPartOf(object, target);
  }
  return true;
}

}  // namespace brimhold
