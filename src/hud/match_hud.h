#pragma once

#include <functional>
#include <string>

#include "match/hud_feedback.h"
#include "platform/engine/component.h"
#include "platform/input/input_action.h"

namespace brimhold {

// The heads-up display of a match scene, put together: it adds the HUD's screens and
// overlays to its object, takes the feedback of the layers below and passes it on, and
// holds the scoreboard open while the scoreboard input is held.
class MatchHud : public Component, public IHudFeedback {
public:
  // The virtual inputs of the desktop's keys (Tab, Escape).
  InputAction scoreboardInput = InputAction::Scoreboard;
  InputAction pauseInput = InputAction::Pause;
  InputAction chatInput = InputAction::Chat;
  // Runs once the HUD's pieces are up (the scene links them to what lies above).
  std::function<void()> onStart;

  void AddDeathLine(int killer, int weapon, int victim, bool headshot) override;
  void AddHit(Vec3 position) override;
  void AttackFrom(Vec3 origin) override;
  void AddFlagCapture() override;
  void BroadcastKillFeedItem(int killer, const std::string& method, int victim) override;
  void UpdateOutOfBoundsText(const std::string& message) override;
  void ToggleOutOfBounds(bool show) override;
  void SetFlagMarker(Team team, bool shown, Vec3 position) override;

protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  bool heldOpen_ = false;
};

// Adds the match HUD to the current scene.
MatchHud* AddMatchHud();

}  // namespace brimhold
