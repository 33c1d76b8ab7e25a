/*
 * Holds a queue of message and yes/no windows for each client and runs their callbacks when they
 * are answered. Windows are answered in the order they were shown, one for each Answer call.
 */
#include "menu/utility_ui.h"

#include "platform/context/client_context.h"
#include "platform/log/guarded_call.h"

namespace brimhold {
namespace {

struct NotificationQueue {
  std::deque<Notification> windows;
};

std::deque<Notification>& Windows() { return ClientContext::Current().Get<NotificationQueue>().windows; }

void Run(const std::function<void()>& action) {
  if (action) GuardedCall(action, "Notification answer failed");
}

}  // namespace

void UtilityUI::ShowNotification(std::string message, std::function<void()> onAcknowledge) {
  LogInfo("Notification: " + message);
  Windows().push_back({std::move(message), false, std::move(onAcknowledge), {}});
}

void UtilityUI::ShowConfirm(std::string message, std::function<void()> onConfirm, std::function<void()> onDeny) {
  LogInfo("Confirm: " + message);
  Windows().push_back({std::move(message), true, std::move(onConfirm), std::move(onDeny)});
}

const std::deque<Notification>& UtilityUI::Pending() { return Windows(); }

bool UtilityUI::Answer(bool confirm) {
  auto& windows = Windows();
  if (windows.empty()) return false;
  // Taken off the queue before its callback runs, so a callback may show or answer further windows
  // without meeting this one again.
  Notification window = std::move(windows.front());
  windows.pop_front();
  // A plain notification has one outcome: Answer(false) also runs its acknowledge callback, which
  // is stored as onConfirm.
  Run(confirm || !window.confirmDeny ? window.onConfirm : window.onDeny);
  return true;
}

void UtilityUI::FadeToLoading(const std::function<void()>& onFaded) { Run(onFaded); }

}  // namespace brimhold
