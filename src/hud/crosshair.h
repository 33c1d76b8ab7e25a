#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/registration.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace brimhold {

class Weapon;

// The dynamic crosshair: its arms spread with the weapon's spread and the player's speed
// and collapse while aiming; it fades out while aimed and hides while the
// local player is not playing.
class Crosshair : public Component {
public:
  float movementScale = 1;
  float alpha = 1;
  Vec2 armOffset;  // top arm's distance, as the others mirror it

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void SetArms(float spread, float alphaNow);

  Handle<Weapon> currentWeapon_;
  float topY_ = 0;
  Registration drawListener_;
};

// Turns the crosshair canvas's indicator towards where the local player's damage came from:
// fully visible for 2 s, fading over the last 1 s. Straight ahead is 0 degrees.
class DamageIndicator : public Component {
public:
  static DamageIndicator* Instance();

  void AttackFrom(Vec3 position);
  float alpha = 0;
  float rotationOffset = 0;  // degrees

protected:
  void Awake() override;
  void OnEnable() override { alpha = 0; }
  void Update() override;

private:
  Vec3 attackDirection_;
};

}  // namespace brimhold
