#include "visuals/body_parts.h"

#include "equipment/network_weapon.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/rigidbody.h"

namespace brimhold {

void AddRigidBodyParts(const ShapeMeshes& meshes, Color color, std::vector<ModelPart>& parts) {
  for (const Rigidbody* body : FindObjectsOfType<Rigidbody>()) {
    // Kinematic bodies follow something that is drawn already (hit boxes, doors).
    const Collider* collider = body->GetComponent<Collider>();
    if (!collider || collider->isTrigger || body->isKinematic()) continue;
    if (body->GetComponent<NetworkWeapon>()) continue;  // drawn as its model
    const Transform& at = body->transform();
    const ColliderShape& shape = collider->shape;
    const Vec3 center = at.position() + at.rotation() * collider->center;
    switch (shape.kind) {
      case ShapeKind::Box:
        parts.push_back({meshes.box, {center, at.rotation(), shape.halfExtents * 2, color}});
        break;
      // The unit capsule is a sphere when it is as tall as it is wide.
      case ShapeKind::Sphere:
        parts.push_back({meshes.capsule, {center, at.rotation(), Vec3::One() * (shape.radius * 2), color}});
        break;
      case ShapeKind::Capsule:
        parts.push_back(
            {meshes.capsule, {center, at.rotation(), {shape.radius * 2, shape.height, shape.radius * 2}, color}});
        break;
    }
  }
}

}  // namespace brimhold
