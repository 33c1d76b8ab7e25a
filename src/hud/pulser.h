#pragma once

#include <functional>
#include <optional>

#include "platform/engine/component.h"
#include "platform/ui/ui_widget.h"

namespace brimhold {

// Opacity over time; the curve itself decides what happens past its end (a repeating one
// wraps its time).
using OpacityCurve = std::function<float(float time)>;

// Pulses a group's opacity along a curve; stopped with a fade, it falls 0.25 per second.
class Pulser {
public:
  Pulser(UiWidget* group, OpacityCurve curve);

  bool Pulsing = false;

  void BeginPulsing() { Pulsing = true; }
  void StopPulsing(bool fade);
  void Snap(bool show);
  void UpdateGraphic(float deltaTime);

private:
  UiWidget* group_;
  OpacityCurve curve_;
  float currentTime_ = 0;
  bool fade_ = false;
};

// A Pulser as a component: it starts invisible and, with pulseOnEnable, pulses while enabled.
class PulsingGraphic : public Component {
public:
  UiWidget* graphics = nullptr;
  OpacityCurve curve;
  bool pulseOnEnable = false;

  void BeginPulsing() { pulser().BeginPulsing(); }
  void StopPulsing(bool fade) { pulser().StopPulsing(fade); }
  void Snap(bool show) { pulser().Snap(show); }

protected:
  void OnEnable() override;
  void Update() override;

private:
  Pulser& pulser();
  std::optional<Pulser> pulser_;
};

}  // namespace brimhold
