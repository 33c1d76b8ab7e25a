/*
 * Chooses the touch the view turns with and keeps the choice in per-client state. Awake installs
 * GetUsableTouch as the chooser; it skips fingers in the helper's ActiveIgnoreTouches, and
 * ChosenFinger carries the choice from one call to the next.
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
  int ChosenFinger = TouchHelper::NoTouch;
  SmallList<Touch> Candidates;
  std::vector<int> Touches;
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
  // The stored handle may be empty before an Awake or after the helper is gone, so the scene is
  // searched then.
  if (!state.instance) state.instance = FindObjectOfType<TouchHelper>();
  return state.instance.Get();
}

int TouchHelper::LookingFinger() { return State().ChosenFinger; }

std::optional<Touch> TouchHelper::GetUsableTouch() {
  TouchHelperState& state = State();
  const std::vector<Touch>& touches = VirtualInput::Current().touches().Touches();
  if (touches.empty()) {
    state.ChosenFinger = NoTouch;
    return std::nullopt;
  }
  static const std::vector<int> none;
  const TouchHelper* helper = Instance();
  const std::vector<int>& ignored = helper ? helper->ActiveIgnoreTouches : none;
  state.Candidates.Clear();
  for (const Touch& touch : touches) {
    // The ignore test comes first, so a looking finger that gets listed loses the view.
    if (std::find(ignored.begin(), ignored.end(), touch.fingerId) != ignored.end()) continue;
    if (touch.fingerId == state.ChosenFinger) return touch;
    state.Candidates.Add(touch);
  }
  // The chosen finger is gone, so the first touch left takes over: with 5 and 6 remaining in that
  // order, 5.
  if (state.Candidates.Count() > 0) {
    state.ChosenFinger = state.Candidates[0].fingerId;
    return state.Candidates[0];
  }
  state.ChosenFinger = NoTouch;
  return std::nullopt;
}

const std::vector<int>& TouchHelper::GetValuesFromTouches(const SmallList<Touch>& touches) {
  // The next call overwrites the returned list.
  std::vector<int>& ids = State().Touches;
  ids.clear();
  for (const Touch& touch : touches) ids.push_back(touch.fingerId);
  return ids;
}

}  // namespace brimhold
