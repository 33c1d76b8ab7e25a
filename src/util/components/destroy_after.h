#pragma once

#include "platform/engine/component.h"

namespace brimhold {

// Returns its object to the pool it came from (or just deactivates it) destroyAfter
// seconds after it was enabled.
class DestroyAfter : public Component {
public:
  float destroyAfter = 15.0f;

  DestroyAfter();

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void ResetAfter();
};

}  // namespace brimhold
