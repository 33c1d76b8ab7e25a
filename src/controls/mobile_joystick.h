#pragma once

#include "controls/sprint_joystick_area.h"
#include "platform/engine/handle.h"
#include "platform/engine/registration.h"
#include "platform/input/virtual_axis.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace brimhold {

// The on-screen movement joystick. Its object is the knob, placed in screen pixels; it
// rests at startPos and is dragged up to movementRange pixels away along each axis. The
// knob's offset over the range is written to the virtual axes. The UI layer calls the
// pointer handlers. While the shared canDrag flag is on (the layout editor), the joystick
// gives no input: dragging it moves it instead.
class MobileJoystick : public Component {
public:
  enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

  AxisOption axesToUse = AxisOption::Both;
  InputAction horizontalAxisName = InputAction::MoveX;
  InputAction verticalAxisName = InputAction::MoveY;
  Vec3 startPos;
  bool useX = false;
  bool useY = false;
  VirtualAxis horizontalVirtualAxis;
  VirtualAxis verticalVirtualAxis;
  Handle<SprintJoystickArea> sprintArea;
  int movementRange = 150;

  // Shared by every joystick and on-screen button of the current client.
  static bool canDrag();
  static void SetCanDrag(bool on);

  // The rest centre becomes the knob's current position (at start and after a layout save).
  void ResetPosition();
  void UpdateVirtualAxes(Vec3 knobPosition);
  void CreateVirtualAxes();
  void RegisterVirtualAxis();
  void RemoveVirtualAxis();

  void OnPointerDown(int pointerId, Vec2 position);
  void OnDrag(int pointerId, Vec2 position);
  void OnPointerUp(int pointerId, Vec2 position);
  // On: the knob locks at full deflection towards the sprint area. Off: back to rest.
  void ToggleSprint(bool on);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

private:
  Vec2 Centre() const { return {startPos.x, startPos.y}; }
  void PlaceKnob(Vec2 offset);
  Vec2 SprintLockOffset() const;

  Registration pauseListener_;
};

}  // namespace brimhold
