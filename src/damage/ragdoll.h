#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math/vec3.h"

namespace brimhold {

class KillCam;
class Rigidbody;

// Two bones of the dead body held together at a point (in the body's own frame).
struct RagdollJoint {
  Handle<Rigidbody> a, b;
  Vec3 pivot;
};

// The local player's body after death: jointed bones that fall where the player stood, and
// the kill camera that starts from it, until the match allows a respawn; then the player's
// object, the spectating, the camera and the body go, once.
class Ragdoll : public Component {
public:
  float ForceFactor = 1;
  std::vector<RagdollJoint> joints;
  Handle<KillCam> killCam;  // starts with the body, watching the killer

  void Setup(int killer) { killer_ = killer; }
  int Killer() const { return killer_; }
  void SetVelocity(Vec3 velocity) { velocity_ = velocity; }
  // Limp bodies, pushed by the velocity given, or kinematic ones.
  void ChangeRagdoll(bool limp);
  // Clears the player and ends the spectating; a second call does nothing.
  void TearDown();
  bool TornDown() const { return tornDown_; }

protected:
  void Start() override;
  void Update() override;

private:
  std::vector<Handle<Rigidbody>> rigidbodies_;
  Vec3 velocity_;
  int killer_ = -1;
  bool tornDown_ = false;
};

}  // namespace brimhold
