#pragma once

#include "damage/limp_body.h"
#include "platform/engine/component.h"
#include "visuals/body_animator.h"

namespace brimhold {

class NetworkPlayer;

// The model kind that shows a weapon id of the catalogue, else one of the type given.
WeaponModelKind ModelOfWeapon(int weaponId, WeaponType type);

// On the remote part of a player object: plays its body from the networked player above it,
// after the frame's stream updates. Other parts of the body (a held weapon model) take the
// hands and the grip from here.
class PlayerAnimation : public Component, public damage::IBodyMotion {
public:
  const BodyAnimator& Body() const { return body_; }
  // The networked player's velocity, which the body plays.
  Vec3 BodyVelocity() const override;

protected:
  // Switched on again (back in view), the body starts afresh in the states it is in now.
  void OnEnable() override;
  void LateUpdate() override;

private:
  BodyAnimator body_;
};

// Where the networked player's body stands, faces, looks and what it holds.
HumanoidPose PoseOf(const NetworkPlayer& player);

}  // namespace brimhold
