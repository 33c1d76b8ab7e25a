#pragma once

#include "match/round_state.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"

namespace brimhold {

// The deploy menu as the match needs it: shown when the match opens (modes that use it,
// not during Countdown) and after each death, and a deploy action. It is only ever shown
// while the round is Playing: a Countdown hides it, and a scene that opened during the
// Countdown (a client that reloaded before the master started the round) shows it when
// Playing arrives. With autoDeploy (the headless game) it deploys by itself whenever it is
// shown and deploying is allowed.
class DeployMenu : public Component {
public:
  static DeployMenu* Instance();

  bool autoDeploy = false;

  // Nothing outside Playing.
  void Show();
  bool IsShown() const { return shown_; }
  // Nothing before the match opened, outside Playing or while the mode refuses; a note
  // while the room has no mode yet; else the local player spawns at the end of the frame.
  void Deploy();

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void OnQueueActivation();
  void OnPhase(RoundState phase);

  bool shown_ = false;
  bool activated_ = false;
  bool deploying_ = false;
  bool showWhenPlaying_ = false;  // opened during the Countdown: show once Playing arrives
  Registration listener_, phaseListener_;
};

}  // namespace brimhold
