/*
 * Tilts the listed objects with strafe input and kicks this object's own view down when a fall or
 * small impact is announced. The tilt starts from this transform's rotation, so a dip in progress
 * also reaches the listed items.
 */
#include "character/delay_smooth.h"

#include "match/event_handler.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/math/random.h"

namespace brimhold {

void DelaySmooth::OnEnable() {
  fallListener_ = EventHandler::OnFall().Add([this](float) { StartTask(Dip()); });
  impactListener_ = EventHandler::OnSmallImpact().Add([this] { StartTask(Dip()); });
}

void DelaySmooth::OnDisable() {
  // The listeners capture this component, so they are dropped here and start no dip while it is
  // disabled.
  fallListener_.Reset();
  impactListener_.Reset();
}

void DelaySmooth::Update() {
  const float roll = -(VirtualInput::Current().GetAxis(InputAction::MoveX) * tiltAngle);
  const Quat target = Quat::Euler(0, 0, roll);
  const float step = Time::Current().deltaTime() * ReturnSpeed;
  for (const Handle<GameObject>& item : rotateItems)
    if (item) item->transform().localRotation = Quat::Normalize(Quat::Lerp(transform().localRotation, target, step));
}

Task DelaySmooth::Dip() {
  const Quat from = transform().localRotation;
  const Quat to = from * Quat::Euler(DownAmount, RandomSource::Current().Range(-SliderAmount, SliderAmount), 0);
  for (float t = 0; t < 1;) {
    // A zero SmoothTime finishes in one step instead of dividing by zero.
    t += SmoothTime > 0 ? Time::Current().deltaTime() / SmoothTime : 1;
    transform().localRotation = Quat::Slerp(from, to, t);
    co_await NextFrame();
  }
}

}  // namespace brimhold
