#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/registration.h"
#include "platform/math/vec3.h"

namespace brimhold {

class NetworkPlayer;

// How far the view must still turn to look at a point: yaw to the right and pitch
// downwards, in degrees, from an eye with the given yaw and pitch (pitch positive down).
struct AimError {
  float yaw = 0;
  float pitch = 0;
};
AimError AimErrorTowards(Vec3 eye, float eyeYaw, float eyePitch, Vec3 point);

// Plays the local player of a headless game through the virtual input, as a person with
// a controller would: it turns toward the nearest enemy it can see (nothing solid in
// between) and fires while its aim is within a few degrees; with no enemy in sight it
// walks forward and makes a quarter turn every few seconds or, in capture the flag, walks
// straight to the enemy flag (and home with it), fighting on the way without stopping.
class ScriptedWalk : public Component {
public:
  static constexpr float TurnEverySeconds = 3;
  static constexpr float QuarterTurn = 90;
  static constexpr float FireWithinDegrees = 3;

protected:
  void Update() override;
  void OnDisable() override;

private:
  // The nearest living enemy in sight of the eye, or null.
  NetworkPlayer* NearestVisibleEnemy(Vec3 eye) const;
  bool InSight(Vec3 eye, const NetworkPlayer& enemy) const;
  void Walk(float dt);
  void Fight(const AimError& error);
  // Turns by the stick as far as one frame allows toward the wanted turn.
  void Steer(float yaw, float pitch);
  void HoldFire(bool fire);

  float walked_ = 0;
  float turnLeft_ = 0;
};

// Gives every local player of the current client a scripted walk when it spawns, while
// the registration lives.
Registration InstallScriptedWalk();

}  // namespace brimhold
