#pragma once

#include "platform/engine/registration.h"

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event_slot.h"
#include "platform/engine/handle.h"

namespace brimhold {

// Rolls the view while strafing and dips it after a landing.
class DelaySmooth : public Component {
public:
  float tiltAngle = 10;
  float SmoothTime = 0.2f;
  float ReturnSpeed = 5;
  float SliderAmount = 12;
  float DownAmount = 13;
  std::vector<Handle<GameObject>> rotateItems;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  Task Dip();

  Registration fallListener_, impactListener_;
};

}  // namespace brimhold
