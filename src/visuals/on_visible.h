#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace brimhold {

// On the remote part of a player object: while no camera sees the body, the behaviours
// listed (its animation) are switched off, so off-screen players cost no animation work. The
// view that draws the match tells it each frame; until a view has seen it, it counts as off
// screen. A ragdolled body is not switched back on; while the switch itself is off it
// leaves the scripts alone, and switched on again it sets them for what is seen now.
class OnVisible : public Component {
public:
  std::vector<Handle<Component>> affectedScripts;

  void SetVisible(bool visible);
  bool Visible() const { return visible_; }

protected:
  void Start() override;
  void OnEnable() override;

private:
  void Switch(bool on);

  bool setup_ = false;
  bool visible_ = false;
};

}  // namespace brimhold
