/*
 * Opens and closes message panels by switching the root widget's activity, with the buttons'
 * handlers living only while a panel is open. Show installs handlers that close the panel before
 * running the caller's callback, so that callback may open the same panel again. Close drops the
 * handlers and, with them, the callbacks they captured. Widgets left unset are skipped.
 */
#include "hud/ui_notification.h"

#include <utility>

namespace brimhold {
namespace {

void SetAll(const std::vector<UiWidget*>& widgets, bool active) {
  for (UiWidget* widget : widgets)
    if (widget) widget->active = active;
}

}  // namespace

void UINotification::Show(const std::string& message, std::function<void()> acceptCallback) {
  if (notificationButton) {
    notificationButton->active = true;
    notificationButton->onClick = [this, accept = std::move(acceptCallback)] {
      const auto call = accept;  // closing drops the handler that holds it
      Close();
      if (call) call();
    };
  }
  if (activeCheckGO) activeCheckGO->active = true;
  if (notificationMessage) notificationMessage->SetText(message);
}

void UINotification::Close() {
  if (notificationButton) notificationButton->onClick = nullptr;
  if (activeCheckGO) activeCheckGO->active = false;
  SetAll(enableGO, false);
}

void UIOptionNotification::Show(const std::string& message, std::function<void(bool)> selectionCallback) {
  // Makes one handler per button, each with its own copy of the callback and its fixed answer.
  auto answer = [this, selectionCallback](bool confirmed) {
    return [this, selectionCallback, confirmed] {
      // Copied to the stack because Close clears onClick, destroying the closure that is running
      // and its captures.
      const auto call = selectionCallback;
      Close();
      if (call) call(confirmed);
    };
  };
  for (auto [button, confirmed] : {std::pair{confirmButton, true}, std::pair{denyButton, false}}) {
    if (!button) continue;
    button->active = true;
    button->onClick = answer(confirmed);
  }
  SetAll(enableGO, true);
  if (activeCheckGO) activeCheckGO->active = true;
  if (notificationMessage) notificationMessage->SetText(message);
}

void UIOptionNotification::Close() {
  for (UiButton* button : {confirmButton, denyButton})
    if (button) button->onClick = nullptr;
  if (activeCheckGO) activeCheckGO->active = false;
  SetAll(enableGO, false);
}

}  // namespace brimhold
