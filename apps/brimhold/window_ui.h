#pragma once

#include <string>

#include "platform/ui/gles_ui_renderer.h"

namespace brimhold {

class EventPump;
class Window;

// The current client's UI in the game window: sized to the window each frame, the
// notification windows and loading fades advanced, laid out from the frame's touches and
// drawn over the 3D frame. The pump feeds it the mouse, keys and typed text.
class WindowUi {
public:
  // False, with the reason, when the UI cannot draw in this window's context.
  bool Start(EventPump& pump, std::string* error);
  ~WindowUi();

  // Call after the 3D frame, with the window's context current.
  void Draw(const Window& window, float deltaTime);

private:
  GlesUiRenderer renderer_;
  EventPump* pump_ = nullptr;
  bool started_ = false;
};

}  // namespace brimhold
