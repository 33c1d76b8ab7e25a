#pragma once

#include "platform/engine/registration.h"

#include "platform/engine/component.h"

namespace brimhold {

// Turns the local player of a windowed desktop game with the mouse: "Mouse X" turns the
// body, "Mouse Y" pitches the camera holder (up looks up), until the game's own look
// handler reads the mouse.
class DesktopLook : public Component {
public:
  static constexpr float DegreesPerUnit = 2;
  static constexpr float MaxPitch = 85;

protected:
  void Update() override;

private:
  float pitch_ = 0;
};

// Gives every local player of the current client a desktop look when it spawns.
Registration InstallDesktopLook();

}  // namespace brimhold
