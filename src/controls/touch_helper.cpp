/*
 * Chooses the finger that may turn the view and holds on to that choice from call to call. The
 * choice, the scratch lists and the current helper sit in one record taken from the client
 * context, so the static functions work for whichever client is current. Awake records the helper
 * and installs GetUsableTouch as the chooser; each call then reads the current touches and updates
 * the remembered finger.
 */
#include "controls/touch_helper.h"

#include <algorithm>

#include "character/look_touch.h"
#include "platform/context/client_context.h"
#include "platform/engine/object_registry.h"
#include "platform/input/virtual_input.h"

namespace brimhold {

namespace {

struct TouchHelperState {
  Handle<TouchHelper> instance;
  int m_Touch = TouchHelper::NoTouch;
  SmallList<Touch> _touch;
  std::vector<int> m_Touches;
};

TouchHelperState& State() { return ClientContext::Current().Get<TouchHelperState>(); }

}  // namespace

// The view turns with the touch this helper chooses.
void TouchHelper::Awake() {
  State().instance = this;
  InstallUsableTouchChooser(&TouchHelper::GetUsableTouch);
}

TouchHelper* TouchHelper::Instance() {
  TouchHelperState& state = State();
  if (!state.instance) state.instance = FindObjectOfType<TouchHelper>();
  return state.instance.Get();
}

int TouchHelper::LookingFinger() { return State().m_Touch; }

std::optional<Touch> TouchHelper::GetUsableTouch() {
  TouchHelperState& state = State();
  const std::vector<Touch>& touches = VirtualInput::Current().touches().Touches();
  if (touches.empty()) {
    state.m_Touch = NoTouch;
    return std::nullopt;
  }
  static const std::vector<int> none;
  const TouchHelper* helper = Instance();
  const std::vector<int>& ignored = helper ? helper->ActiveIgnoreTouches : none;
  state._touch.Clear();
  for (const Touch& touch : touches) {
    if (std::find(ignored.begin(), ignored.end(), touch.fingerId) != ignored.end()) continue;
    // The ignore test comes first, so a remembered finger that gets listed loses the view. With
    // finger 5 remembered and touches 3 and 5, finger 3 is only stored as a candidate and 5 is
    // returned.
    if (touch.fingerId == state.m_Touch) return touch;
    state._touch.Add(touch);
  }
  if (state._touch.Count() > 0) {
    state.m_Touch = state._touch[0].fingerId;
    return state._touch[0];
  }
  state.m_Touch = NoTouch;
  return std::nullopt;
}

const std::vector<int>& TouchHelper::GetValuesFromTouches(const SmallList<Touch>& touches) {
  std::vector<int>& ids = State().m_Touches;
  ids.clear();
  for (const Touch& touch : touches) ids.push_back(touch.fingerId);
  return ids;
}

}  // namespace brimhold
