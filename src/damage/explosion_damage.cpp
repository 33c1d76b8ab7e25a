/*
 * Works out what a blast deals at a distance and whether a fixed obstacle lies on the straight
 * line to its target.
 */
#include "damage/explosion_damage.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/physics/physics_world.h"

namespace brimhold {
namespace {

constexpr float MinimumDamage = 0.5f;

bool IsPositive(float value) { return std::isfinite(value) && value > 0; }

// Players, their hit boxes and anything that moves let the blast through.
bool LetsThrough(const RaycastHit& hit) {
  if (hit.body) return true;
  const std::string_view tag = hit.owner.tag;
  return tag == "Player" || tag == "Enemy" || tag == "BodyPart";
}

}  // namespace

float ExplosionDamageAt(float damage, float radius, float distance) {
  if (!IsPositive(damage) || !IsPositive(radius) || !std::isfinite(distance) || distance > radius) return 0;
  const float falloff = damage * (radius - std::max(distance, 0.0f)) / radius;
  // With damage 100 and radius 10, distance 5 gives 50, and distance 10 gives 0, raised to 0.5.
  // The outer min keeps a blast of 0.3 at 0.3.
  return std::min(std::max(falloff, MinimumDamage), damage);
}

bool IsShielded(const PhysicsWorld& world, Vec3 explosion, Vec3 target) {
  const Vec3 path = target - explosion;
  const float length = path.Magnitude();
  // At zero length there is no direction to cast along, and path / length would divide by zero.
  if (!(length > 0)) return false;
  for (const RaycastHit& hit : world.RaycastAll(explosion, path / length, length))
    if (!LetsThrough(hit)) return true;
  return false;
}

}  // namespace brimhold
