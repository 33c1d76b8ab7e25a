#pragma once

#include "platform/engine/component.h"

namespace brimhold {

// Deactivates its own object when the scene starts: for objects that are authored active
// but should wait until something turns them on.
class Disabler : public Component {
protected:
  void Start() override;
};

}  // namespace brimhold
