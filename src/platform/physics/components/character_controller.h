#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/physics/character_settings.h"
#include "platform/physics/physics_world.h"

namespace brimhold {

// A character capsule on an object, in the current client's physics world while active
// and enabled. Move slides it through the world and puts the object where it ended; the
// object's PhysicsListener components (and its children's) hear what it ran into. Moving
// the object by other means teleports the capsule on the next Move.
class CharacterController : public Component {
public:
  CharacterSettings settings;

  // Moves by `motion` over this frame's time; the sides touched, None when not active.
  CollisionFlags Move(Vec3 motion);
  bool isGrounded() const;
  CollisionFlags collisionFlags() const;
  Vec3 velocity() const;

  float height() const { return settings.height; }
  float radius() const { return settings.radius; }
  Vec3 center() const { return settings.center; }
  void SetHeight(float height);
  void SetCenter(Vec3 center);
  void SetRadius(float radius);

  ControllerId id() const { return controller_; }
  ColliderId colliderId() const;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void Notify(const std::vector<ControllerHit>& hits);
  void SyncSettings(const std::function<void(PhysicsWorld&, ControllerId)>& change);

  ControllerId controller_;
  std::uint64_t ownerId_ = 0;
  Vec3 placed_;  // where the last move left the object
  std::vector<ControllerHit> hits_;
};

}  // namespace brimhold
