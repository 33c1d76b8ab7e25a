#pragma once

#include "platform/engine/component.h"

namespace brimhold {

// The local player's body after death, as the respawn needs it: every frame it asks the
// match whether the player may respawn; once it may, it clears the body, ends the
// spectating and removes itself. The falling body and the kill camera come with the
// hit boxes and the ragdoll proper.
class LocalRagdoll : public Component {
protected:
  void Update() override;
};

}  // namespace brimhold
