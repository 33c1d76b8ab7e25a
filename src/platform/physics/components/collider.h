#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/physics/physics_shapes.h"

namespace brimhold {

// A collision shape on an object, in the current client's physics world while the
// component is active and enabled. It sits `center` away from the object (in the
// object's frame) and turns with it; the object's scale is not applied. With an enabled
// Rigidbody on the same object it is that body's shape, otherwise a static collider that
// follows the object when it moves. The collider's layer is the object's layer and its
// owner tag the object's tag, both read when it is made: call Rebuild after changing
// them or the fields.
class Collider : public Component {
public:
  Collider() = default;
  explicit Collider(ColliderShape colliderShape, Vec3 colliderCenter = {}, bool trigger = false)
      : shape(colliderShape), center(colliderCenter), isTrigger(trigger) {}

  ColliderShape shape;
  Vec3 center;
  bool isTrigger = false;
  std::string node;  // the body part a hit box covers, empty otherwise

  ColliderId id() const { return collider_; }
  BodyId body() const { return body_; }
  void Rebuild();

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsScene;
  friend class Rigidbody;
  void Create();
  void Remove();
  Vec3 WorldCenter() const;
  // Static and kinematic: the physics side follows the object.
  void PushPose();
  // Dynamic bodies: the object follows the physics side.
  void PullPose();

  ColliderId collider_;
  BodyId body_;
  std::uint64_t ownerId_ = 0;
  bool dynamic_ = false;
  Vec3 pushedPosition_;
  Quat pushedRotation_;
};

}  // namespace brimhold
