#pragma once

#include <functional>

#include "platform/ui/ui_image.h"

namespace brimhold {

// A full-screen loading layer with a pulsing indicator and a progress bar. It fades in
// and out over fadeTime seconds of frames; onFaded runs when a fade ends.
class LoadingScreen {
public:
  LoadingScreen(UiWidget& parent, const char* name, float fadeTime);

  void Show(bool show, bool snap, std::function<void()> onFaded);
  void SetPulsing(bool pulse);
  void SetProgress(float progress);
  void Update(float deltaTime);

  bool visible() const { return screen_->active; }
  bool fading() const { return fading_; }
  bool pulsing() const { return pulsing_; }
  float progress() const { return progress_; }
  UiImage& screen() { return *screen_; }
  UiImage& indicator() { return *indicator_; }

private:
  UiImage* screen_;
  UiImage* indicator_;
  UiImage* bar_;
  float fadeTime_;
  float target_ = 0;
  bool fading_ = false;
  bool pulsing_ = false;
  float pulseClock_ = 0;
  float progress_ = 0;
  std::function<void()> onFaded_;
};

}  // namespace brimhold
