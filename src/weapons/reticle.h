#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/registration.h"

namespace brimhold {

// The aim reticle of a sight model: shown exactly while a weapon is aimed.
class Reticle : public Component {
public:
  Handle<GameObject> reticle;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnAimToggle(bool aimed);

  Registration aimListener_;
};

}  // namespace brimhold
