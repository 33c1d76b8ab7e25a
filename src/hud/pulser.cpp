/*
 * Sets a widget's alpha from a curve sampled at an accumulated time, or lets it sink to zero once
 * pulsing has stopped with a fade.
 */
#include "hud/pulser.h"

#include <utility>

#include "platform/engine/clock.h"

namespace brimhold {

Pulser::Pulser(UiWidget* pulsed, OpacityCurve opacity) : group(pulsed), curve(std::move(opacity)) {
  if (group) group->alpha = 0;
}

void Pulser::StopPulsing(bool fadeOut) {
  Pulsing = false;
  fade = fadeOut;
}

void Pulser::Snap(bool show) {
  if (group) group->alpha = show ? 1.0f : 0.0f;
  currentTime = 0;
  fade = false;
}

void Pulser::UpdateGraphic(float deltaTime) {
  if (!group) return;
  if (Pulsing) {
    // The curve is sampled before the time advances, so the first pulsing update after a snap
    // shows its value at 0.
    group->alpha = curve ? curve(currentTime) : 1.0f;
    currentTime += deltaTime;
  } else if (fade) {
    group->alpha -= 0.25f * deltaTime;
    if (group->alpha <= 0) Snap(false);
  }
}

// Built on first use from the graphics and curve set by then; changing either field later does not
// reach it.
Pulser& PulsingGraphic::pulser() {
  if (!pulser_) {
    pulser_.emplace(graphics, curve);
    pulser_->Snap(false);
  }
  return *pulser_;
}

void PulsingGraphic::OnEnable() {
  if (pulseOnEnable) pulser().BeginPulsing();
}

void PulsingGraphic::Update() {
  if (pulser().Pulsing) pulser().UpdateGraphic(Time::Current().deltaTime());
}

}  // namespace brimhold
