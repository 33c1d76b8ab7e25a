#pragma once

// Private to the physics service: one move of a character capsule.

#include <vector>

#include "platform/physics/physics_results.h"
#include "platform/physics/world_impl.h"

namespace brimhold::physics_detail {

// Moves a capsule in three passes: up by the step offset (and any upward motion), across
// with sliding, then down by what was stepped up plus any downward motion. A step that
// lands on ground too steep to stand on is taken back and the move is made again without it.
class CapsuleMover {
public:
  CapsuleMover(PhysicsWorld::Impl& impl, ControllerEntry& controller);

  // Returns the sides touched; the capsule's object is left at the new place.
  CollisionFlags Move(const btVector3& motion);
  const std::vector<ControllerHit>& Hits() const { return hits_; }

private:
  enum class Pass { Up, Side, Down };
  struct Sweep {
    bool hit = false;
    float distance = 0;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    const btCollisionObject* object = nullptr;
  };
  struct SlideResult {
    bool hit = false;
    bool onWalkableGround = false;
    float moved = 0;
  };

  CollisionFlags TryMove(const btVector3& motion, bool allowStep, bool& steppedOntoSteepGround);
  SlideResult Slide(btVector3 motion, Pass pass);
  Sweep Cast(const btVector3& motion) const;
  bool IsWalkable(const btVector3& normal) const;
  bool IsWithinStep(const Sweep& sweep) const;
  bool IsClimbable(const Sweep& sweep) const;
  bool IsStandable(const Sweep& sweep) const;
  void RecoverFromPenetration();
  void Record(const Sweep& sweep, const btVector3& direction, float length);
  void Place(const btVector3& centre);

  PhysicsWorld::Impl& impl_;
  ControllerEntry& controller_;
  ColliderEntry& collider_;
  btVector3 centre_;
  float minWalkableNormalY_;
  float bottomAtStart_ = 0;
  std::vector<ControllerHit> hits_;
};

}  // namespace brimhold::physics_detail
