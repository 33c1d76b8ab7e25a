/*
 * Creates the match's touch helper and its controls, the latter either directly or through a
 * waiting component that checks for touches on every update.
 */
#include "presentation/match_touch_controls.h"

#include "controls/touch_controls_overlay.h"
#include "controls/touch_helper.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/input/virtual_input.h"

namespace brimhold {
namespace {

void ShowControls() { GameObject::Create("TouchControls")->AddComponent<TouchControlsOverlay>(); }

// Waits for the first finger, then shows the controls and goes.
class TouchControlsOnFirstTouch : public Component {
protected:
  void Update() override {
    if (VirtualInput::Current().touches().Touches().empty()) return;
    ShowControls();
    // Without this, each further update with a finger down would create another set of controls.
    Destroy(&gameObject());
  }
};

}  // namespace

void AddMatchTouchControls(bool fromStart) {
  GameObject::Create("TouchHelper")->AddComponent<TouchHelper>();
  if (fromStart)
    ShowControls();
  else
    GameObject::Create("TouchControlsOnFirstTouch")->AddComponent<TouchControlsOnFirstTouch>();
}

}  // namespace brimhold
