#pragma once

#include "platform/engine/component.h"

namespace brimhold {

// Sits on an on-screen control: a finger that comes down on it is kept from turning the
// view until it lifts. The UI layer calls the pointer handlers.
class TouchBlocker : public Component {
public:
  void OnPointerDown(int pointerId);
  void OnPointerUp(int pointerId);
};

}  // namespace brimhold
