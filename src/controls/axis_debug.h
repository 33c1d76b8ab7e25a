#pragma once

#include "platform/engine/component.h"

namespace brimhold {

// Logs the raw movement and mouse axes every frame, for checking a device's input.
class AxisDebug : public Component {
protected:
  void Update() override;
};

}  // namespace brimhold
