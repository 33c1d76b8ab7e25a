#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/ui_widget.h"

namespace brimhold {

using FadeCallback = std::function<void()>;

// Fades a group in or out over FadeTime of game time; the owner calls Update each frame.
// A fade the other way calls the pending callbacks first; fades the same way add theirs.
class Fader {
public:
  float FadeTime = 0.25f;

  void SetFadeObject(UiWidget* widget) { group_ = widget; }
  void SnapVisible(bool visible);
  void Fade(bool show, FadeCallback onFaded, double now);
  void Update(double now);
  bool fading() const { return fading_; }
  bool showing() const { return show_; }

private:
  void Snap(bool visible);

  UiWidget* group_ = nullptr;
  std::vector<FadeCallback> onFadeCompleted_;
  bool fading_ = false;
  bool show_ = false;
  double fadeStartTime_ = 0;
};

// The same as a component, stepped by the frame time: it starts hidden, and its fade
// time is 0.25 s until the owner sets another.
class UIFader : public Component {
public:
  UiWidget* group = nullptr;
  float fadeTime = 0.25f;

  void Fade(bool show, FadeCallback onFaded = {});
  void SnapVisible(bool visible);
  bool showing() const { return show_; }

protected:
  void Awake() override;
  void Update() override;

private:
  std::vector<FadeCallback> onFadeCompleted_;
  bool fading_ = false;
  bool show_ = false;
};

}  // namespace brimhold
