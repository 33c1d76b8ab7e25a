#pragma once

namespace brimhold {

// Registers the shot templates of the current client: "LocalBullet" (the bullet and the
// knife's probe), "BulletHole" and "ImpactParticle", the last two recycled after a while.
void RegisterProjectileTemplates();

}  // namespace brimhold
