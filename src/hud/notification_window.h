#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_text.h"
#include "util/notice.h"

namespace brimhold {

// A modal message with a title and either one button (acknowledge) or two (confirm,
// deny). Messages opened while one shows wait first in, first out. A press closes the
// window, shows the next message, then runs the pressed button's callback. With fade on,
// the window fades in and its buttons act only once the fade has finished.
class NotificationWindow {
public:
  static constexpr float DefaultFadeTime = 0.25f;
  static constexpr const char* defaultConfirmText = "Yes";
  static constexpr const char* defaultDenyText = "No";
  static constexpr const char* defaultOkText = "Ok";

  // Builds the window on the canvas, closed.
  explicit NotificationWindow(UiCanvas& canvas, bool fade = false, float customFadeTime = 0);

  void OpenNotification(std::string message, std::function<void()> acceptCallback = {}, std::string title = {});
  // Shows the notice now, or after the ones already waiting.
  void Open(Notice notice);
  void CloseNotification(bool force);
  float FadeTime() const { return fadeTime; }
  // Advances the fade.
  void Update(float deltaTime);

  // The shown message first, then the waiting ones.
  const std::deque<Notice>& Items() const { return messageQueue_; }
  bool showingNotification = false;

  UiWidget* notificationParent;
  UiText* notificationTitle;
  UiText* notificationMessage;
  UiButton* notificationButton;
  UiButton* confirmButton;
  UiButton* denyButton;
  bool fade;
  float fadeTime;

private:
  void ShowNext();
  void Attach();
  void Answer(bool confirm);

  std::deque<Notice> messageQueue_;
  float fadeTarget_ = 0;
  bool listening_ = false;
};

}  // namespace brimhold
