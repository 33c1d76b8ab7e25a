#pragma once

#include <string>
#include <vector>

#include "controls/mobile_joystick.h"
#include "controls/sprint_joystick_area.h"
#include "controls/touch_blocker.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"
#include "platform/input/input_action.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_touch_area.h"

namespace brimhold {

class Weapon;

// The phone's on-screen controls, drawn and live: the movement joystick with its sprint
// area, and the fire, aim, jump, crouch, reload, switch, kit, fire-mode and chat buttons, on a canvas of their
// own. Each control sits at its authored place for a phone in landscape unless the layout
// editor saved another ("<name>.CustomUIPosition"). The joystick and the sprint area are
// components on child objects placed in screen pixels (y up) over their widgets; the
// buttons hold their virtual buttons while pressed. Every control carries a TouchBlocker,
// so a finger that lands on one never turns the view; the space between them passes
// touches on.
class TouchControlsOverlay : public Component {
public:
  static constexpr int SortOrder = 10;

  struct Button {
    std::string name;
    InputAction input;
    UiTouchArea* widget = nullptr;
    std::vector<int> fingers;
  };

  MobileJoystick* joystick() const { return joystick_.Get(); }
  SprintJoystickArea* sprintArea() const { return sprintArea_.Get(); }
  UiCanvas* canvas() const { return canvas_; }
  UiWidget* controls() const { return controls_; }
  UiTouchArea* joystickBase() const { return base_; }
  UiImage* knob() const { return knob_; }
  UiImage* sprintWidget() const { return sprintWidget_; }
  const std::vector<Button>& buttons() const { return buttons_; }
  UiTouchArea* ButtonWidget(InputAction input) const;
  const UiText& fireModeLabel() const { return *fireModeLabel_; }
  const UiText& weaponLabel() const { return *weaponLabel_; }

  // The size of every control, times its authored size: the stored "controls" setting at
  // first, then what the pause screen's slider sets (held within the slider's range).
  static constexpr float MinControlsScale = 0.5f, MaxControlsScale = 1.5f;
  void SetControlsScale(float scale);
  float controlsScale() const { return controlsScale_; }

  // Places the controls for the canvas's current screen and moves the joystick's and the
  // sprint area's objects over their widgets (the joystick only while no finger holds it).
  void Place();

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void BuildJoystick(UiWidget& controls);
  void BuildButtons(UiWidget& controls);
  Vec2 ToScreen(Vec2 uiPosition) const;
  void SyncWidgets();
  void ShowWeapon(const Weapon& weapon);

  UiCanvas* canvas_ = nullptr;
  UiWidget* controls_ = nullptr;
  UiTouchArea* base_ = nullptr;
  UiImage* knob_ = nullptr;
  UiImage* sprintWidget_ = nullptr;
  Handle<MobileJoystick> joystick_;
  Handle<SprintJoystickArea> sprintArea_;
  Handle<TouchBlocker> blocker_;
  std::vector<Button> buttons_;
  int joystickFinger_ = NoFinger;
  float controlsScale_ = 1;
  UiText* fireModeLabel_ = nullptr;
  UiText* weaponLabel_ = nullptr;
  Registration drawListener_, statsListener_;
  static constexpr int NoFinger = -1000;
};

}  // namespace brimhold
