#pragma once

namespace brimhold {

// Registers the shot templates of the current client: "LocalBullet" (the bullet and the
// knife's probe), "Bullet" (the harmless copy other players see),
// "BulletHole" and "ImpactParticle", the last two recycled after a while,
// the grenades "Grenade" (other players' harmless copy) and "LocalGrenade", and their
// explosions "Explosion" and "LocalExplosion".
void RegisterProjectileTemplates();

}  // namespace brimhold
