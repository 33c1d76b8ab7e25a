#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

class PlayerStats;
class Rigidbody;

// A player body's hit boxes. They stand, kinematic and following the body, until the
// player dies on this client; then the bones fall as a limp body, and stand again in the
// pose they stood in when the player is found alive or made again.
class BodyPartManager : public Component {
public:
  static constexpr const char* HitBoxTag = "BodyPart";
  static constexpr const char* StandingLayerName = "Default";
  static constexpr const char* LimpLayerName = "General Collision";

  std::vector<Handle<Rigidbody>> rigidbodies;
  std::vector<Handle<GameObject>> affectedChildren;  // switch collision layer with the body

  bool Ragdolled() const { return ragdolled; }
  void SetRagdolled(bool ragdolled);
  void SetKinematic(bool kinematic);
  PlayerStats* Stats() const { return stats.Get(); }

protected:
  void Start() override;
  void OnEnable() override;

private:
  struct Pose {
    Vec3 localPosition;
    Quat localRotation;
  };
  void SetLayer(int layer);
  void RememberPose();
  void StandUp();

  bool ragdolled = false;
  Handle<PlayerStats> stats;
  std::vector<Pose> standing_;  // one per body, as it stood when it went limp
};

}  // namespace brimhold
