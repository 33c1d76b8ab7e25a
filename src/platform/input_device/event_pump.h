#pragma once

#include <memory>

#include "platform/input/virtual_input.h"
#include "platform/input_device/device_bindings.h"
#include "platform/input_device/device_feed.h"

namespace brimhold {

class UiSystem;

// Reads the window system's pending events between frames and feeds them to one client's
// virtual input: keys, mouse buttons and relative motion, game controllers (opened as they
// are plugged in), and fingers as touches with ids and phases. With the mouse acting as a
// finger, the left button and drags become finger 0 instead of fire and look. With a UI
// attached, the mouse is also its mouse pointer (a press that lands on a widget is the
// UI's until released, and neither fires nor turns the view), the wheel scrolls it, keys
// navigate it, and typed text goes to its focused field, for which text input (the phone's
// on-screen keyboard) is on while a field wants it. Touch positions are screen pixels, y up.
class EventPump {
public:
  EventPump(VirtualInput& input, InputBindings bindings, bool mouseAsFinger);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Finger positions arrive as fractions of the window: this is its size in pixels.
  void SetScreenSize(int width, int height);
  void AttachUi(UiSystem* ui);
  void Pump();
  // Whether the mouse's press went to the UI (until the button is released).
  bool MouseOnUi() const;

  bool QuitRequested() const { return quit_; }
  // Once per press of F11 or Alt+Return.
  bool TakeFullscreenToggle();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool quit_ = false;
};

}  // namespace brimhold
