#pragma once

#include "platform/ui/ui_canvas.h"

namespace brimhold {

// Fills the canvas with one of every widget kind in its states (rich text, scripts,
// images and icons, buttons, toggles and a toggle group, sliders, a dropdown, input
// fields, a scroll view, a world-anchored tag), for checking the look by eye or by pixels.
void BuildWidgetGallery(UiCanvas& canvas);

}  // namespace brimhold
