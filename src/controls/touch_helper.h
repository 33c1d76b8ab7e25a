#pragma once

#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/input/touch_input.h"
#include "util/small_list.h"

namespace brimhold {

// Picks the one touch the view may turn with: touches that began on an on-screen control
// (listed by their TouchBlocker) are never used, and the finger already looking keeps
// priority until it lifts.
class TouchHelper : public Component {
public:
  // Finger id of no touch.
  static constexpr int NoTouch = 777;

  // The current client's helper: the one made last, else the first in the scene.
  static TouchHelper* Instance();

  std::vector<int> ActiveIgnoreTouches;

  static std::optional<Touch> GetUsableTouch();
  // The finger ids of the touches, in the same list object each call.
  static const std::vector<int>& GetValuesFromTouches(const SmallList<Touch>& touches);
  // The finger used for looking, NoTouch when none.
  static int LookingFinger();

protected:
  void Awake() override;
};

}  // namespace brimhold
