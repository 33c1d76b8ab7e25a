#pragma once

#include "platform/engine/component.h"

namespace brimhold {

// On an ejected shell casing: half a second after it appears it goes back to its pool.
class ShellScript : public Component {
public:
  static constexpr float Lifetime = 0.5f;

protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace brimhold
