/*
 * Fades a widget group by moving its alpha in Update until it reaches the end, then snaps it there
 * and calls the waiting callbacks. Fader works out alpha from the start time its owner passed in,
 * while UIFader adds a step of frame time to the present alpha.
 */
#include "hud/fader.h"

#include <algorithm>
#include <utility>

#include "platform/engine/clock.h"

namespace brimhold {
namespace {

void CallAll(std::vector<FadeCallback>& callbacks) {
  // The list is emptied before the calls, so a callback that starts another fade adds to the new
  // list and not to the one being walked.
  std::vector<FadeCallback> pending = std::exchange(callbacks, {});
  for (FadeCallback& callback : pending)
    if (callback) callback();
}

void SetGroup(UiWidget* group, bool visible) {
  if (!group) return;
  group->active = visible;
  group->alpha = visible ? 1.0f : 0.0f;
}

}  // namespace

void Fader::Snap(bool visible) {
  SetGroup(group_, visible);
  fading_ = false;
  show_ = visible;
}

void Fader::SnapVisible(bool visible) {
  Snap(visible);
  // The state is settled first, so a fade started by a callback is not undone.
  CallAll(onFadeCompleted_);
}

void Fader::Fade(bool show, FadeCallback onFaded, double now) {
  if (fading_ && show != show_) CallAll(onFadeCompleted_);
  if (group_) group_->active = true;
  fading_ = true;
  show_ = show;
  fadeStartTime_ = now;
  onFadeCompleted_.push_back(std::move(onFaded));
}

void Fader::Update(double now) {
  if (!fading_ || !group_) return;
  const float progress = FadeTime > 0 ? static_cast<float>((now - fadeStartTime_) / FadeTime) : 1.0f;
  // The end is tested before the new alpha is set, so a fade completes in the update after the one
  // that reached 1 or 0.
  if (show_ && group_->alpha >= 1) return SnapVisible(true);
  if (!show_ && group_->alpha <= 0) return SnapVisible(false);
  group_->alpha = std::clamp(show_ ? progress : 1 - progress, 0.0f, 1.0f);
}

void UIFader::Awake() {
  SnapVisible(false);
  fadeTime = 0.25f;
}

void UIFader::SnapVisible(bool visible) {
  SetGroup(group, visible);
  fading_ = false;
  show_ = visible;
  CallAll(onFadeCompleted_);
}

void UIFader::Fade(bool show, FadeCallback onFaded) {
  if (group) group->active = true;
  fading_ = true;
  show_ = show;
  onFadeCompleted_.push_back(std::move(onFaded));
}

void UIFader::Update() {
  if (!fading_ || !group) return;
  const float step = fadeTime > 0 ? Time::Current().deltaTime() / fadeTime : 1.0f;
  if (show_) {
    if (group->alpha >= 1) return SnapVisible(true);
    group->alpha = std::min(1.0f, group->alpha + step);
  } else {
    if (group->alpha <= 0) return SnapVisible(false);
    group->alpha = std::max(0.0f, group->alpha - step);
  }
}

}  // namespace brimhold
