/*
 * Drives a widget's opacity from a clock that UpdateGraphic advances by the frame time.
 * PulsingGraphic makes its Pulser on first use, so graphics and curve must be set before then;
 * later changes to them are not picked up.
 */
#include "hud/pulser.h"

#include <utility>

#include "platform/engine/clock.h"

namespace brimhold {

Pulser::Pulser(UiWidget* pulsed, OpacityCurve opacity) : group_(pulsed), curve_(std::move(opacity)) {
  if (group_) group_->alpha = 0;
}

void Pulser::StopPulsing(bool fadeOut) {
  Pulsing = false;
  fade_ = fadeOut;
}

void Pulser::Snap(bool show) {
  if (group_) group_->alpha = show ? 1.0f : 0.0f;
  currentTime_ = 0;
  fade_ = false;
}

void Pulser::UpdateGraphic(float deltaTime) {
  if (!group_) return;
  if (Pulsing) {
    // Sampled before the clock moves, so a fresh pulse begins at curve time 0; with no curve the
    // group stays fully opaque.
    group_->alpha = curve_ ? curve_(currentTime_) : 1.0f;
    currentTime_ += deltaTime;
  } else if (fade_) {
    group_->alpha -= 0.25f * deltaTime;
    if (group_->alpha <= 0) Snap(false);
  }
}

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
