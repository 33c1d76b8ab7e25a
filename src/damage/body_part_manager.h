#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

class PlayerStats;
class Rigidbody;

// A player body's hit boxes. They stand, kinematic and following the body, until the
// player dies on this client; then the bones fall as a limp body, keeping the velocity the
// body animation played, with the body animation and its visibility switch off; they stand
// again in the pose they stood in when the player is found alive or made again.
class BodyPartManager : public Component {
public:
  static constexpr const char* HitBoxTag = "BodyPart";
  static constexpr const char* StandingLayerName = "Default";
  static constexpr const char* LimpLayerName = "General Collision";

  std::vector<Handle<Rigidbody>> rigidbodies;
  std::vector<Handle<GameObject>> affectedChildren;  // switch collision layer with the body
  // The body animation (it holds the body's animation controller; a damage::IBodyMotion)
  // and the switch that turns it off out of view; both off while the body is limp.
  Handle<Component> PlayerAnimation;
  Handle<Component> OnVisible;

  bool Ragdolled() const { return ragdolled_; }
  void SetRagdolled(bool ragdolled);
  void SetKinematic(bool kinematic);
  PlayerStats* Stats() const { return stats_.Get(); }

protected:
  void Start() override;
  void OnEnable() override;

private:
  struct Pose {
    Vec3 localPosition;
    Quat localRotation;
  };
  void SetLayer(int layer);
  void PassToWeaponModel(bool limp);
  void SetBodyScripts(bool on);
  void Fall();
  void RememberPose();
  void StandUp();

  bool ragdolled_ = false;
  Handle<PlayerStats> stats_;
  std::vector<Pose> standing_;  // one per body, as it stood when it went limp
};

}  // namespace brimhold
