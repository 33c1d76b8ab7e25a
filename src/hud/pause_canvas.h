#pragma once

#include <string>

#include "hud/match_header.h"
#include "hud/owned_canvas.h"
#include "hud/ui_notification.h"
#include "platform/engine/registration.h"
#include "platform/input/input_action.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_toggle.h"

namespace brimhold {

// The pause screen of a match: the look and control settings, the scoreboard, suicide and
// leaving the room (which saves the profile). Pause toggles on the event bus open and close
// it; releasing the pause input toggles it; spawning, dying and the round's end close it.
class PauseCanvas : public UINotification {
public:
  static constexpr int SortOrder = 19;
  static PauseCanvas* Instance();

  // The virtual button that toggles the screen.
  InputAction pauseInput = InputAction::Pause;
  // The controls size changed: the on-screen controls take it at once.
  std::function<void(float)> onControlsScale;

  void Show(const std::string& message, std::function<void()> acceptCallback) override;
  using UINotification::Show;
  void Close() override;

  void LeaveRoom();
  void OpenScoreboard();
  void Suicide();
  void SetInvertX(bool v);
  void SetInvertY(bool v);
  void SetTouchSensitivity(float v);
  void SetGCSensitivity(float v);
  void SetGySensitivity(float v);
  void SetControlScale(float v);

  MatchHeader header;
  UiSlider* controlsScaleSlider = nullptr;
  UiSlider* touchSensitivity = nullptr;
  UiSlider* gcSensitivity = nullptr;
  UiSlider* gySensitivity = nullptr;
  UiToggle* invertX = nullptr;
  UiToggle* invertY = nullptr;
  UiButton* deathButton = nullptr;
  UiButton* resumeButton = nullptr;
  UiButton* leaveButton = nullptr;
  UiButton* scoreboardButton = nullptr;
  UiCanvas* canvas() const { return canvas_.get(); }

protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override { canvas_.Release(); }

private:
  void Build();
  void ClosePanel() { UINotification::Close(); }
  void FillOptions();

  OwnedCanvas canvas_;
  bool setup_ = false;
  Registration spawnListener_, deathListener_, loadListener_, pauseListener_, phaseListener_, teamListener_;
};

}  // namespace brimhold
