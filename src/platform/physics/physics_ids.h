#pragma once

#include <cstdint>
#include <string>

namespace brimhold {

// Handles to the things a PhysicsWorld holds. Ids are never reused within a world, so a
// handle to something destroyed reads as gone instead of reaching a newer object.
// Value 0 is "none".
template <class Tag> struct PhysicsHandle {
  std::uint32_t value = 0;

  constexpr explicit operator bool() const { return value != 0; }
  constexpr bool operator==(const PhysicsHandle&) const = default;
};

using ColliderId = PhysicsHandle<struct ColliderTag>;
using BodyId = PhysicsHandle<struct BodyTag>;
using ControllerId = PhysicsHandle<struct ControllerTag>;
using JointId = PhysicsHandle<struct JointTag>;

// Who a collider belongs to, as the engine sees it. The physics service never reads it:
// `object` is an opaque id the engine maps back to its scene object, `tag` is that
// object's tag (surface materials, "BodyPart", "Player"), `node` names the part of the
// object the collider covers (the body part of a hit box), empty otherwise.
struct UserRef {
  std::uint64_t object = 0;
  std::string tag = "Untagged";
  std::string node;
};

}  // namespace brimhold
