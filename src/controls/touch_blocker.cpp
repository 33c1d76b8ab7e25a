/*
 * Adds a finger's id to the TouchHelper's ignore list when it comes down and takes it out when it
 * lifts. Calls must come in pairs for each finger, or its id stays in the list.
 */
#include "controls/touch_blocker.h"

#include <algorithm>
#include <string>

#include "controls/touch_helper.h"
#include "platform/log/log.h"

namespace brimhold {

namespace {

// Returns the helper's own list, not a copy, so the callers' edits take effect there. Null means
// there is no helper.
std::vector<int>* IgnoreList() {
  TouchHelper* helper = TouchHelper::Instance();
  if (!helper) LogWarning("No TouchHelper in the scene; the touch is not blocked.");
  return helper ? &helper->ActiveIgnoreTouches : nullptr;
}

}  // namespace

void TouchBlocker::OnPointerDown(int pointerId) {
  std::vector<int>* ignored = IgnoreList();
  if (!ignored) return;
  // An id is added once only, so the single erase in OnPointerUp removes it fully.
  if (std::find(ignored->begin(), ignored->end(), pointerId) != ignored->end()) {
    LogWarning("Touch " + std::to_string(pointerId) + " is already in the list of active touches to ignore!");
    return;
  }
  ignored->push_back(pointerId);
}

void TouchBlocker::OnPointerUp(int pointerId) {
  std::vector<int>* ignored = IgnoreList();
  if (!ignored) return;
  const auto found = std::find(ignored->begin(), ignored->end(), pointerId);
  if (found == ignored->end()) {
    LogWarning("Touch " + std::to_string(pointerId) + " is not in the list of active touches to ignore!");
    return;
  }
  ignored->erase(found);
}

}  // namespace brimhold
