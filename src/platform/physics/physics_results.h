#pragma once

#include "platform/math/vec3.h"
#include "platform/physics/physics_ids.h"

namespace brimhold {

// Whether a query reports triggers.
enum class QueryTriggers { Ignore, Collide };

// One surface found by a ray or sphere cast.
struct RaycastHit {
  float distance = 0;
  Vec3 point;
  Vec3 normal;
  ColliderId collider;
  BodyId body;  // the rigid body the collider belongs to, none for static colliders
  UserRef owner;
};

// Sides of a character capsule that touched something during a move.
enum class CollisionFlags : unsigned {
  None = 0,
  Sides = 1,
  Above = 2,
  Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
  return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

// A character capsule ran into a collider while moving.
struct ControllerHit {
  ControllerId controller;
  ColliderId collider;
  BodyId body;
  UserRef owner;
  Vec3 point;
  Vec3 normal;
  Vec3 moveDirection;  // unit direction of the move that met the collider
  float moveLength = 0;
};

// A collider started or stopped overlapping a trigger.
struct TriggerNotice {
  ColliderId trigger;
  ColliderId other;
  BodyId otherBody;
  ControllerId otherController;
};

// Two colliders started touching; at least one belongs to a moving body or a character.
struct CollisionNotice {
  ColliderId collider;
  ColliderId other;
  BodyId body;
  BodyId otherBody;
  Vec3 point;   // the first contact point
  Vec3 normal;  // pointing from `other` towards `collider`
};

}  // namespace brimhold
