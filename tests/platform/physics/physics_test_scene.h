#pragma once

#include <string>

#include "platform/physics/physics_world.h"

namespace brimhold::testing {

// Small builders for the physics test scenes.
inline ColliderId AddBox(PhysicsWorld& world, Vec3 center, Vec3 size, std::string tag = "Untagged", int layer = 0,
                         Quat rotation = Quat::Identity()) {
  ColliderDesc desc;
  desc.shape = ColliderShape::Box(size);
  desc.position = center;
  desc.rotation = rotation;
  desc.layer = layer;
  desc.owner.tag = std::move(tag);
  return world.CreateCollider(desc);
}

// A 100 m square floor whose top is at y = 0.
inline ColliderId AddFloor(PhysicsWorld& world) { return AddBox(world, {0, -0.5f, 0}, {100, 1, 100}, "Concrete"); }

// Runs a character for `seconds` at 60 frames per second with a constant ground velocity
// and the gravity and downward push a walking player uses.
inline void Walk(PhysicsWorld& world, ControllerId id, Vec3 velocity, float seconds) {
  constexpr float dt = 1.0f / 60.0f;
  float fall = 0;
  for (float t = 0; t < seconds; t += dt) {
    fall = world.IsGrounded(id) ? -1.0f : fall - 20.0f * dt;
    world.Move(id, Vec3{velocity.x, fall, velocity.z} * dt, dt);
  }
}

}  // namespace brimhold::testing
