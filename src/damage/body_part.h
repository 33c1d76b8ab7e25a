#pragma once

#include "platform/engine/component.h"
#include "platform/math/vec3.h"

namespace brimhold {

class NetObject;

namespace damage {
class PlayerDamageHandler;
}

// One hit box of a player's body. A local bullet that reaches it hands it the damage it
// still carries; the part scales it and sends it to the player it belongs to.
class BodyPart : public Component {
public:
  float multiplier = 1;
  bool partOfHead = false;

  // Nothing for a player the local player may not damage, or one already dead here.
  // The hit point is the bullet's; the damage does not depend on it.
  // Virtual so that a test can stand in for a player's body.
  virtual void Damage(float damage, int weaponID, const Vec3& origin, const Vec3& hitPoint);

  // What a hit on this part deals.
  float Scaled(float damage) const { return multiplier * damage; }

private:
  NetObject* View();
  damage::PlayerDamageHandler* Handler();

  Handle<NetObject> view_;
  Handle<damage::PlayerDamageHandler> damageManager_;
};

}  // namespace brimhold
