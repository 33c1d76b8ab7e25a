#pragma once

#include "platform/math/vec3.h"

namespace brimhold {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;

// The other side of a contact that began.
struct Collision {
  GameObject* gameObject = nullptr;
  Collider* collider = nullptr;  // none when the other side is a character capsule
  Rigidbody* rigidbody = nullptr;
  Vec3 point;
  Vec3 normal;  // pointing towards the object told
};

// What a character capsule ran into while moving.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  GameObject* gameObject = nullptr;  // the object hit
  Collider* collider = nullptr;      // none when it is another character
  Rigidbody* rigidbody = nullptr;    // the hit collider's body, if it has one
  Vec3 point;
  Vec3 normal;
  Vec3 moveDirection;
  float moveLength = 0;
};

// Mixed into a component that wants physics notices about its object. Only active and
// enabled components are told. A listener that throws is logged; the others still run.
class PhysicsListener {
public:
  virtual ~PhysicsListener() = default;
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  // Sent to the capsule's object and its children.
  virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
};

}  // namespace brimhold
