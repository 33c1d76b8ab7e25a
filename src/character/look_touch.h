#pragma once

#include <optional>

#include "platform/input/touch_input.h"

namespace brimhold {

// The one touch the view may turn with this frame, as the touch controls choose it
// (touches that began on an on-screen control never turn the view). No touch until the
// controls install their chooser.
using UsableTouchChooser = std::optional<Touch> (*)();
std::optional<Touch> UsableLookTouch();
// Null goes back to no touch.
void InstallUsableTouchChooser(UsableTouchChooser chooser);

}  // namespace brimhold
