/*
 * Builds the layer's widgets once, hidden, and from then on only changes their state. Show picks a
 * target opacity, and Update, called with each frame's time, moves the layer towards it and
 * reports the end of the fade. The pulse and the progress bar work independently of the fade.
 */
#include "hud/loading_screen.h"

#include <algorithm>
#include <cmath>

namespace brimhold {

LoadingScreen::LoadingScreen(UiWidget& parent, const char* name, float fadeTime) : fadeTime_(fadeTime) {
  screen_ = &parent.Add<UiImage>(name, Color{0.05f, 0.06f, 0.08f, 1});
  screen_->layout = RectLayout::Stretch();
  indicator_ = &screen_->Add<UiImage>("Indicator", Color{0, 0, 0, 0});
  indicator_->layout = RectLayout::Pinned({0.5f, 0.5f}, {120, 120});
  indicator_->icon = UiIcon::Ring;
  auto& track = screen_->Add<UiImage>("Progress", Color{1, 1, 1, 0.15f});
  track.layout = RectLayout::Pinned({0.5f, 1}, {800, 12}, {0, -120});
  track.rounding = 6;
  bar_ = &track.Add<UiImage>("Bar", Color{0.14f, 0.46f, 0.80f, 1});
  bar_->layout = {{0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0}};
  bar_->rounding = 6;
  screen_->active = false;
  screen_->alpha = 0;
  indicator_->active = false;
}

void LoadingScreen::Show(bool show, bool snap, std::function<void()> onFaded) {
  target_ = show ? 1.0f : 0.0f;
  if (show) screen_->active = true;
  // A fade time of zero or less always lands here, so fading_ stays false and Update never divides
  // by it.
  if (snap || fadeTime_ <= 0) {
    screen_->alpha = target_;
    screen_->active = show;
    fading_ = false;
    onFaded_ = {};
    if (onFaded) onFaded();
    return;
  }
  fading_ = true;
  // A fade started while another runs takes over from the current alpha, and the earlier callback
  // is dropped without running.
  onFaded_ = std::move(onFaded);
}

void LoadingScreen::SetPulsing(bool pulse) {
  pulsing_ = pulse;
  indicator_->active = pulse;
  pulseClock_ = 0;
}

void LoadingScreen::SetProgress(float progress) {
  progress_ = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
  bar_->layout.anchorMax.x = progress_;
}

void LoadingScreen::Update(float deltaTime) {
  if (deltaTime <= 0 || !std::isfinite(deltaTime)) return;
  if (pulsing_) {
    pulseClock_ += deltaTime;
    // Swings between 1.0 and 0.1, one cycle taking 2π / 4, about 1.57 seconds.
    indicator_->iconColor.a = 0.55f + 0.45f * std::cos(pulseClock_ * 4);
  }
  if (!fading_) return;
  float& alpha = screen_->alpha;
  const float step = deltaTime / fadeTime_;
  alpha = target_ > alpha ? std::min(target_, alpha + step) : std::max(target_, alpha - step);
  // The exact comparison works because min and max return target_ itself once a step would pass
  // it.
  if (alpha != target_) return;
  fading_ = false;
  screen_->active = target_ > 0;
  // Runs last, with the fade state settled and the callback moved out, so it may call Show again.
  if (auto done = std::move(onFaded_)) done();
}

}  // namespace brimhold
