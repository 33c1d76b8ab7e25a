#pragma once

#include "platform/engine/component.h"
#include "platform/math/vec3.h"
#include "weapons/projectile_info.h"

namespace brimhold {

// The visible body of a shot: it leaves along the object's forward axis at the shot's
// speed, drifting by the shot's spread.
class Projectile : public Component {
public:
  // Flight time reported for a shot that hits nothing.
  float lifetime = 0.5f;

  virtual void SetUp(const ProjectileInfo& info);

  Vec3 Position() const { return newPos_; }
  Vec3 Velocity() const { return velocity_; }
  Vec3 Direction() const { return direction_; }

protected:
  float projectileSpeed_ = 0;
  Vec3 originalDirection_;  // the shot's fire position, the origin of its damage
  Vec3 velocity_;
  Vec3 newPos_;
  Vec3 direction_;  // the spread as a drift
};

// A pooled projectile: lives for the shot's life time, then goes back to its pool.
class Bullet : public Projectile {
public:
  static constexpr const char* RecycleCall = "Recycle";

  Bullet();
  void SetUp(const ProjectileInfo& info) override;
  virtual void Recycle();

protected:
  // The visible flight step.
  void Update() override;
};

}  // namespace brimhold
