#pragma once

#include <string>

#include "platform/input/virtual_input.h"

namespace brimhold {

// The axis an on-screen control writes: its screen value in the current client's input.
class VirtualAxis {
public:
  VirtualAxis() = default;
  explicit VirtualAxis(std::string axisName) : name(std::move(axisName)) {}

  std::string name;

  void Update(float value) const { VirtualInput::Current().SetAxis(name, value, InputSource::Screen); }
  float GetValue() const { return VirtualInput::Current().GetAxis(name); }
};

}  // namespace brimhold
