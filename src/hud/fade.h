#pragma once

#include "platform/engine/handle.h"
#include "platform/engine/task.h"
#include "platform/ui/canvas_group.h"

namespace brimhold::utility {

// Tasks that fade a UI group over fadeTime seconds of scaled time; start them with
// StartTask on the component that owns the fade. A group destroyed mid-fade ends the
// task; a fadeTime that is not positive fades at once.
//
// FadeOut: nothing when the group's object is inactive; otherwise the group stops taking
// touches and its alpha falls from 1 to 0, then the object is deactivated.
Task FadeOut(Handle<CanvasGroup> group, float fadeTime);
// FadeIn: activates the object and raises alpha from 0 to 1; the group takes touches.
Task FadeIn(Handle<CanvasGroup> group, float fadeTime);

}  // namespace brimhold::utility
