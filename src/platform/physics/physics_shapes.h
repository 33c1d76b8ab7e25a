#pragma once

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/physics/physics_ids.h"

namespace brimhold {

enum class ShapeKind { Box, Sphere, Capsule };

// A collision shape centred on its collider's position. Capsules stand along their local
// y axis; `height` is the full height, hemispheres included.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};
  float radius = 0.5f;
  float height = 2.0f;

  static ColliderShape Box(Vec3 size) { return {ShapeKind::Box, size * 0.5f, 0, 0}; }
  static ColliderShape Sphere(float radius) { return {ShapeKind::Sphere, {}, radius, 0}; }
  static ColliderShape Capsule(float radius, float height) { return {ShapeKind::Capsule, {}, radius, height}; }
};

struct ColliderDesc {
  ColliderShape shape;
  Vec3 position;
  Quat rotation = Quat::Identity();
  int layer = 0;
  // A trigger reports enter and exit notices and never blocks anything.
  bool isTrigger = false;
  UserRef owner;
};

struct BodyDesc {
  float mass = 1.0f;
  bool isKinematic = false;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  float friction = 0.6f;
  float restitution = 0.0f;
};

}  // namespace brimhold
