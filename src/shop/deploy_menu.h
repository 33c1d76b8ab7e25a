#pragma once

#include "platform/engine/registration.h"
#include "platform/engine/component.h"

namespace brimhold {

// The deploy menu as the match needs it: shown when the match opens (modes that use it,
// not during Countdown) and after each death, and a deploy action. With autoDeploy (the
// headless game) it deploys by itself whenever it is shown and deploying is allowed.
class DeployMenu : public Component {
public:
  static DeployMenu* Instance();

  bool autoDeploy = false;

  void Show() { shown_ = true; }
  bool IsShown() const { return shown_; }
  // Nothing before the match opened or while the mode refuses; a note while the room has
  // no mode yet; else the local player spawns at the end of the frame.
  void Deploy();

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void OnQueueActivation();

  bool shown_ = false;
  bool activated_ = false;
  bool deploying_ = false;
  Registration listener_;
};

}  // namespace brimhold
