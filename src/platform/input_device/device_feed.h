#pragma once

#include <set>

#include "platform/input/virtual_input.h"
#include "platform/input_device/device_bindings.h"
#include "platform/math/vec2.h"

namespace brimhold {

// What a platform event pump calls, between frames, for the keyboard, the mouse and a game
// controller: it writes the bound virtual axes and buttons of one client's input.
class DeviceFeed {
public:
  DeviceFeed(VirtualInput& input, InputBindings bindings);

  // Repeated key downs of a held key are ignored.
  void KeyDown(Key key);
  void KeyUp(Key key);
  void MouseButtonDown(MouseButton button);
  void MouseButtonUp(MouseButton button);
  void MouseMotion(Vec2 delta);
  void ControllerButtonDown(ControllerButton button);
  void ControllerButtonUp(ControllerButton button);
  void ControllerAxisMoved(ControllerAxis axis, float value);

private:
  void RefreshKeyAxes(Key changed);

  VirtualInput& input_;
  InputBindings bindings_;
  std::set<Key> heldKeys_;
};

}  // namespace brimhold
