#pragma once

#include <string>

#include "launch_options.h"
#include "window_options.h"

namespace brimhold {

// Whether a window can open here; when not, the reason.
bool CanOpenWindow(std::string* reason);

// Opens the window, starts the game as StartGame does and runs it drawn, with the devices
// feeding the virtual input and the sounds going to the sound card (silent without one),
// until the window closes, the frames or seconds run out, or the screenshot is written.
// Returns the process exit code.
int RunWindowedGame(const LaunchOptions& options, const WindowOptions& window);

// Opens the window on the widget gallery alone, with the mouse (or touches) working it,
// until the window closes, the frames or seconds run out, or the screenshot is written.
int RunUiGallery(const LaunchOptions& options, const WindowOptions& window);

}  // namespace brimhold
