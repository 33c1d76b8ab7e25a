#pragma once

#include "platform/input/virtual_input.h"

namespace brimhold {

// The axis an on-screen control writes: its screen value in the current client's input.
class VirtualAxis {
public:
  VirtualAxis() = default;
  explicit VirtualAxis(InputAction action) : axis(action) {}

  InputAction axis = InputAction::MoveX;

  void Update(float value) const { VirtualInput::Current().SetAxis(axis, value, InputSource::Screen); }
  float GetValue() const { return VirtualInput::Current().GetAxis(axis); }
};

}  // namespace brimhold
