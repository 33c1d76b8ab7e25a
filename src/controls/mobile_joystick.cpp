/*
 * Turns drags of an on-screen knob into values of one or two virtual axes. The pointer handlers
 * work out an offset from startPos, PlaceKnob moves the knob there, and UpdateVirtualAxes derives
 * the axis values from where it stands. An optional sprint area can hold the knob at full range
 * after release. While the client's shared canDrag flag is set, the handlers ignore the pointer.
 */
#include "controls/mobile_joystick.h"

#include <algorithm>
#include <cmath>

#include "match/event_handler.h"
#include "platform/context/client_context.h"
#include "platform/engine/game_object.h"
#include "platform/input/virtual_input.h"

namespace brimhold {

namespace {

struct SharedDragFlag {
  bool canDrag = false;
};

// A pointer position the UI could not place is no input.
bool IsUsable(Vec2 position) { return std::isfinite(position.x) && std::isfinite(position.y); }

}  // namespace

bool MobileJoystick::canDrag() { return ClientContext::Current().Get<SharedDragFlag>().canDrag; }
void MobileJoystick::SetCanDrag(bool on) { ClientContext::Current().Get<SharedDragFlag>().canDrag = on; }

// Has to run before OnEnable, which registers the axes made here.
void MobileJoystick::Awake() {
  startPos = transform().position();
  CreateVirtualAxes();
}

void MobileJoystick::OnEnable() {
  RegisterVirtualAxis();
  // Leaving the pause ends a locked sprint and centres the knob. The listener captures this, so
  // OnDisable must drop it.
  pauseListener_ = EventHandler::OnPauseToggle().Add([this](bool paused) {
    if (!paused) ToggleSprint(false);
  });
}

void MobileJoystick::OnDisable() {
  RemoveVirtualAxis();
  pauseListener_.Reset();
}

void MobileJoystick::Start() { ResetPosition(); }

void MobileJoystick::ResetPosition() { startPos = transform().position(); }

void MobileJoystick::CreateVirtualAxes() {
  useX = axesToUse != AxisOption::OnlyVertical;
  useY = axesToUse != AxisOption::OnlyHorizontal;
  horizontalVirtualAxis = VirtualAxis(horizontalAxisName);
  verticalVirtualAxis = VirtualAxis(verticalAxisName);
}

void MobileJoystick::RegisterVirtualAxis() {
  VirtualInput& input = VirtualInput::Current();
  if (useX) input.RegisterVirtualAxis(horizontalVirtualAxis.axis);
  if (useY) input.RegisterVirtualAxis(verticalVirtualAxis.axis);
}

void MobileJoystick::RemoveVirtualAxis() {
  VirtualInput& input = VirtualInput::Current();
  if (useX) input.RemoveVirtualAxis(horizontalVirtualAxis.axis);
  if (useY) input.RemoveVirtualAxis(verticalVirtualAxis.axis);
}

// With a range of 100, a knob 50 to the left gives -0.5. movementRange must not be zero.
void MobileJoystick::UpdateVirtualAxes(Vec3 knobPosition) {
  if (canDrag()) return;
  const float range = static_cast<float>(movementRange);
  if (useX) horizontalVirtualAxis.Update((knobPosition.x - startPos.x) / range);
  if (useY) verticalVirtualAxis.Update((knobPosition.y - startPos.y) / range);
}

void MobileJoystick::PlaceKnob(Vec2 offset) {
  transform().SetPosition({startPos.x + offset.x, startPos.y + offset.y, startPos.z});
  UpdateVirtualAxes(transform().position());
}

// Points from the centre to the sprint area with length movementRange; without an area it is zero,
// which centres the knob.
Vec2 MobileJoystick::SprintLockOffset() const {
  if (!sprintArea) return {};
  return (sprintArea->ScreenPosition() - Centre()).Normalized() * static_cast<float>(movementRange);
}

void MobileJoystick::OnPointerDown(int /*pointerId*/, Vec2 position) {
  if (canDrag() || !IsUsable(position)) return;
  if (sprintArea) sprintArea->TryActivateSprintArea(Centre(), position);
}

void MobileJoystick::OnDrag(int /*pointerId*/, Vec2 position) {
  if (canDrag() || !IsUsable(position)) return;
  const Vec2 raw{useX ? std::trunc(position.x - startPos.x) : 0.0f, useY ? std::trunc(position.y - startPos.y) : 0.0f};
  // Each part of the direction is scaled by its own distance, capped at the range. With a range of
  // 100, a drag of (300, 400) gives (60, 80), and one of (30, 40) gives (18, 32).
  const Vec2 direction = raw.Normalized();
  const float range = static_cast<float>(movementRange);
  const Vec2 knob{direction.x * std::min(std::fabs(raw.x), range), direction.y * std::min(std::fabs(raw.y), range)};
  // The result is not used here; the knob is locked only on release.
  if (sprintArea) sprintArea->TryActivateSprintArea(Centre(), position);
  PlaceKnob(knob);
}

void MobileJoystick::OnPointerUp(int /*pointerId*/, Vec2 position) {
  if (canDrag()) return;
  // A release must still take effect without a usable position, or the knob would stay where it
  // was dragged.
  if (!IsUsable(position)) position = Centre();
  if (sprintArea && sprintArea->TryActivateSprintArea(Centre(), position)) {
    PlaceKnob(SprintLockOffset());
    return;
  }
  if (sprintArea) sprintArea->DisableSprintArea();
  PlaceKnob({});
}

// Reaches the same two end states as OnPointerUp, without a pointer.
void MobileJoystick::ToggleSprint(bool on) {
  if (canDrag()) return;
  if (on) {
    PlaceKnob(SprintLockOffset());
    return;
  }
  if (sprintArea) sprintArea->DisableSprintArea();
  PlaceKnob({});
}

}  // namespace brimhold
