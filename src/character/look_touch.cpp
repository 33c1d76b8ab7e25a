/*
 * Keeps the chooser in a slot of the current client's context and calls it afresh on each request;
 * a null chooser, the slot's initial value, yields no touch.
 */
#include "character/look_touch.h"

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct TouchChooserSlot {
  UsableTouchChooser chooser = nullptr;
};

}  // namespace

std::optional<Touch> UsableLookTouch() {
  UsableTouchChooser chooser = ClientContext::Current().Get<TouchChooserSlot>().chooser;
  return chooser ? chooser() : std::nullopt;
}

void InstallUsableTouchChooser(UsableTouchChooser chooser) {
  ClientContext::Current().Get<TouchChooserSlot>().chooser = chooser;
}

}  // namespace brimhold
