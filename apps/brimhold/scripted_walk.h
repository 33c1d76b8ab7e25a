#pragma once

#include "platform/engine/component.h"
#include "platform/engine/registration.h"

namespace brimhold {

// Walks the local player of a headless game around through the virtual input: forward all
// the time, a quarter turn every few seconds, so the other players see it move.
class ScriptedWalk : public Component {
public:
  static constexpr float TurnEverySeconds = 3;

protected:
  void Update() override;
  void OnDisable() override;

private:
  float walked_ = 0;
};

// Gives every local player of the current client a scripted walk when it spawns, while
// the registration lives.
Registration InstallScriptedWalk();

}  // namespace brimhold
