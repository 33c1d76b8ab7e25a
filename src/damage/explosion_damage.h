#pragma once

namespace brimhold {

// What an explosion deals at a distance: linear falloff from the full damage at the centre,
// never below 0.5 inside the radius, nothing beyond it. A radius or damage that is not a
// positive finite number deals nothing, so the falloff never divides by zero or heals.
float ExplosionDamageAt(float damage, float radius, float distance);

}  // namespace brimhold
