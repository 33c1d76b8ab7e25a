#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/math/vec3.h"

namespace brimhold {

class PlayerStats;

// An explosion effect: it removes itself DisappearIn seconds after it starts. It keeps only
// values, never its grenade, so it may outlive the grenade safely.
class Explosion : public Component {
public:
  float DisappearIn = 6;  // seconds
  std::string Sound = "explosion";

  // Seconds since it started.
  float Age() const;

protected:
  void Start() override;

private:
  double startTime_ = 0;
};

// The thrower's explosion: once set up it damages every player within its radius whom the
// thrower may damage (always the thrower), less with distance. Walls do not shield: only
// the distance counts.
class LocalExplosion : public Explosion {
public:
  struct Hit {
    Handle<PlayerStats> player;
    float damage = 0;
  };

  float explosionRadius = 8.5f;  // metres
  int weapon = 0;
  float explosionDamage = 0;

  float ExplosionRadius() const { return explosionRadius; }
  float ExplosionDamage() const { return explosionDamage; }
  Vec3 Position() const { return ourPosition_; }

  // Sets both and applies the damage at once.
  void Setup(int weaponId, float damage);
  // The registered players the explosion reaches from where it is, and how hard.
  const std::vector<Hit>& FindHits();

private:
  void ApplyDamage();
  bool MayDamage(const PlayerStats& player) const;

  std::vector<Handle<PlayerStats>> playersInRange_;
  std::vector<Hit> hits_;
  Vec3 ourPosition_;
};

// Marks an object that was blown up; it carries nothing.
class DetonatedExplosive : public Component {};

}  // namespace brimhold
