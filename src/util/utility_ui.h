#pragma once

#include <deque>
#include <functional>
#include <string>

namespace brimhold {

// One notification window waiting for its answer.
struct Notification {
  std::string message;
  bool confirmDeny = false;
  std::function<void()> onConfirm;  // the acknowledgement of a one-button window
  std::function<void()> onDeny;
};

// The notification windows of the current client, shown one at a time, first in first
// out. Until the windows are drawn each one is logged when it opens and answered through
// Answer(), which is also how a test presses its buttons.
class UtilityUI {
public:
  static void ShowNotification(std::string message, std::function<void()> onAcknowledge = {});
  static void ShowConfirm(std::string message, std::function<void()> onConfirm, std::function<void()> onDeny);
  static const std::deque<Notification>& Pending();
  // Answers the oldest window (confirm or deny; a one-button window takes either as its
  // acknowledgement). False when none is open.
  static bool Answer(bool confirm);
  // Fades to the loading screen, then runs onFaded. Without a screen to fade, at once.
  static void FadeToLoading(const std::function<void()>& onFaded);
};

}  // namespace brimhold
