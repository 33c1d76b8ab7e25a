#pragma once

#include "platform/engine/component.h"
#include "platform/physics/physics_shapes.h"

namespace brimhold {

class Collider;

// Makes the Collider of its object a rigid body while enabled. A dynamic body moves its
// object after every fixed step; a kinematic one follows its object. The body's state is
// read and changed through here; without a collider on the object there is no body and the
// operations do nothing.
class Rigidbody : public Component {
public:
  BodyDesc settings;

  BodyId id() const;
  bool isKinematic() const { return settings.isKinematic; }
  void SetKinematic(bool kinematic);
  float mass() const { return settings.mass; }
  void SetMass(float mass);
  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  void AddForce(Vec3 force);
  void AddImpulse(Vec3 impulse);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void RebuildCollider();
};

}  // namespace brimhold
