#pragma once

#include "hud/loading_screen.h"
#include "hud/notification_window.h"
#include "platform/ui/ui_canvas.h"
#include "util/utility_view.h"

namespace brimhold {

// The windowed game's view of UtilityUI: the notification window and the two loading
// screens on a canvas drawn above every other.
class UtilityWindow final : public UtilityView {
public:
  UtilityWindow();
  UtilityWindow(const UtilityWindow&) = delete;
  UtilityWindow& operator=(const UtilityWindow&) = delete;

  // Makes the current client's UtilityUI show through a new window; the window lives as
  // long as it stays installed.
  static UtilityWindow& Install();

  void Open(Notice notice) override { window_.Open(std::move(notice)); }
  const std::deque<Notice>& Items() const override { return window_.Items(); }
  bool Showing() const override { return window_.notificationParent->active; }
  bool Answer(bool confirm) override;
  void SetLoading(bool intro, bool show, bool snap, bool pulse, std::function<void()> onFaded) override;
  void SetLoadingProgress(float progress) override;
  void Update(float deltaTime) override;

  NotificationWindow& Window() { return window_; }
  LoadingScreen& Screen(bool intro) { return intro ? introLoadingScreen_ : mainLoadingScreen_; }

private:
  UiCanvas& canvas_;
  LoadingScreen introLoadingScreen_;
  LoadingScreen mainLoadingScreen_;
  NotificationWindow window_;
  bool framesRun_ = false;
};

}  // namespace brimhold
