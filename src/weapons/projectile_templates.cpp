/*
 * Describes how each shot object is put together and registers the builders by name with the
 * current client's templates. Grenades and casings get a collider and a rigid body and are moved
 * by physics, while bullets get only their own component, which moves them itself. Holes and
 * impacts carry nothing but a timer.
 */
#include "weapons/projectile_templates.h"

#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/rigidbody.h"
#include "util/components/destroy_after.h"
#include "weapons/explosion.h"
#include "weapons/grenade.h"
#include "weapons/local_bullet.h"
#include "weapons/shell_script.h"

namespace brimhold {
namespace {

// Seconds a bullet hole stays before DestroyAfter ends it; impacts have their own, shorter time
// below.
constexpr float BulletHoleSeconds = 10;
constexpr float ImpactSeconds = 1;
constexpr float GrenadeRadius = 0.08f;
// Damped so that a grenade comes to rest within its fuse rather than rolling on.
constexpr BodyDesc GrenadeBody{0.4f, false, 0.4f, 0.9f, 0.8f, 0.25f};
constexpr float ShellRadius = 0.01f;
constexpr float ShellLength = 0.03f;
constexpr BodyDesc ShellBody{0.01f, false, 0.1f, 0.3f, 0.6f, 0.3f};

// A light casing that tumbles away and goes back to its pool.
void BuildShell(GameObject& root) {
  root.AddComponent<Collider>(ColliderShape::Capsule(ShellRadius, ShellLength));
  root.AddComponent<Rigidbody>()->settings = ShellBody;
  root.AddComponent<ShellScript>();
}

// A small ball that bounces and rolls to a stop.
template <class Kind> void BuildGrenade(GameObject& root) {
  root.AddComponent<Collider>(ColliderShape::Sphere(GrenadeRadius));
  root.AddComponent<Rigidbody>()->settings = GrenadeBody;
  // The component is the only difference between the two grenades, so both have the same shape and
  // body settings.
  root.AddComponent<Kind>();
}

Templates::TemplateBuilder RecycledAfter(float seconds) {
  // The time is captured by value because the builder runs long after this call has returned.
  return [seconds](GameObject& root) { root.AddComponent<DestroyAfter>()->destroyAfter = seconds; };
}

}  // namespace

void RegisterProjectileTemplates() {
  Templates& templates = Templates::Current();
  templates.Register("LocalBullet", [](GameObject& root) { root.AddComponent<LocalBullet>(); });
  // This name and the next are the defaults of LocalBullet's bulletHoleObject and genericParticle,
  // so a rename has to be made in both places.
  templates.Register("BulletHole", RecycledAfter(BulletHoleSeconds));
  templates.Register("ImpactParticle", RecycledAfter(ImpactSeconds));
  templates.Register("Bullet", [](GameObject& root) { root.AddComponent<Bullet>(); });
  templates.Register("Grenade", BuildGrenade<Grenade>);
  templates.Register("LocalGrenade", BuildGrenade<LocalGrenade>);
  templates.Register("Explosion", [](GameObject& root) { root.AddComponent<Explosion>(); });
  templates.Register("LocalExplosion", [](GameObject& root) { root.AddComponent<LocalExplosion>(); });
  templates.Register("ShellCasing", BuildShell);
}

}  // namespace brimhold
