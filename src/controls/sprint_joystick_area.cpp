/*
 * Decides whether a dragged pointer is over the sprint target and shows the answer through the
 * scale and colour of an image. The area stays hidden until the first TryActivateSprintArea call
 * and is hidden again by DisableSprintArea.
 */
#include "controls/sprint_joystick_area.h"

#include "platform/engine/game_object.h"

namespace brimhold {

void SprintJoystickArea::Awake() {
  if (!graphic) graphic = GetComponent<Image>();
}

void SprintJoystickArea::Start() { DisableSprintArea(); }

Vec2 SprintJoystickArea::ScreenPosition() const {
  const Vec3 position = transform().position();
  return {position.x, position.y};
}

bool SprintJoystickArea::TryActivateSprintArea(Vec2 start, Vec2 position) {
  const Vec2 area = ScreenPosition();
  const float toPointer = Vec2::Distance(position, area);
  const float fromStart = Vec2::Distance(start, area);
  const float dragged = Vec2::Distance(start, position);
  // The pointer must be near the area and have travelled almost as far as the area lies from
  // start. With maxActiveDistance 10 and the area 100 pixels away, it must be within 10 of the
  // area and more than 97.5 from start.
  const bool active = toPointer < maxActiveDistance && dragged > fromStart - 0.25f * maxActiveDistance;
  // The image is shown even when the pointer is not over the area, so the player sees where to
  // drag.
  if (Image* image = graphic.Get()) {
    image->visible = true;
    image->scale = active ? activeScale : inactiveScale;
    image->color = active ? activeColor : inactiveColor;
  }
  return active;
}

void SprintJoystickArea::DisableSprintArea() {
  if (Image* image = graphic.Get()) image->visible = false;
}

}  // namespace brimhold
