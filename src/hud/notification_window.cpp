/*
 * Shows queued notices one at a time in a single reused set of widgets. Open appends to the queue,
 * and the front notice stays there while it is on screen until Answer takes it out. ShowNext fills
 * the widgets, Attach connects the buttons, and CloseNotification disconnects them. With fade on,
 * Update has to be called each frame, because it is what connects the buttons and finally
 * deactivates the window.
 */
#include "hud/notification_window.h"

#include <algorithm>

#include "localisation/language_helper.h"
#include "platform/log/guarded_call.h"
#include "platform/ui/ui_image.h"

namespace brimhold {
namespace {

// Notices may come without a callback, and calling an empty std::function would throw.
void Run(const std::function<void()>& action) {
  if (action) GuardedCall(action, "Notification answer failed");
}

UiButton& AddButton(UiWidget& parent, const char* name, float x) {
  auto& button = parent.Add<UiButton>(name);
  button.layout = RectLayout::Pinned({0.5f, 1}, {260, 72}, {x, -32});
  button.layout.pivot = {0.5f, 1};
  return button;
}

}  // namespace

NotificationWindow::NotificationWindow(UiCanvas& canvas, bool fadeWindow, float customFadeTime)
    : fade(fadeWindow), fadeTime(customFadeTime > 0 ? customFadeTime : DefaultFadeTime) {
  auto& parent = canvas.root().Add<UiImage>("Notification", Color{0, 0, 0, 0.55f});
  parent.layout = RectLayout::Stretch();
  auto& panel = parent.Add<UiImage>("Panel", Color{0.12f, 0.13f, 0.16f, 0.98f});
  panel.layout = RectLayout::Pinned({0.5f, 0.5f}, {760, 420});
  panel.rounding = 14;
  auto& title = panel.Add<UiText>("Title");
  title.layout = {{0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-48, 56}};
  title.settings = {44, {1, 1, 1, 1}, TextAnchor::UpperCenter, HorizontalOverflow::Wrap, VerticalOverflow::Truncate};
  auto& message = panel.Add<UiText>("Message");
  message.layout = {{0, 0}, {1, 1}, {0.5f, 0}, {0, 96}, {-64, -220}};
  message.settings = {
      32, {0.9f, 0.9f, 0.9f, 1}, TextAnchor::MiddleCenter, HorizontalOverflow::Wrap, VerticalOverflow::Truncate};
  notificationParent = &parent;
  notificationTitle = &title;
  notificationMessage = &message;
  notificationButton = &AddButton(panel, "Ok", 0);
  // Confirm and Deny are 260 wide and centred at -150 and 150, leaving 40 units between them. Ok
  // can overlap both because ShowNext never activates it together with them.
  confirmButton = &AddButton(panel, "Confirm", -150);
  denyButton = &AddButton(panel, "Deny", 150);
  // Comes last because closing writes to the parent and all three buttons, which must exist by
  // then.
  CloseNotification(true);
}

void NotificationWindow::OpenNotification(std::string message, std::function<void()> acceptCallback,
                                          std::string title) {
  Open(MessageNotice(std::move(message), std::move(acceptCallback), {}, std::move(title)));
}

void NotificationWindow::Open(Notice notice) {
  messageQueue_.push_back(std::move(notice));
  if (!showingNotification) ShowNext();
}

void NotificationWindow::ShowNext() {
  if (messageQueue_.empty()) return;
  const Notice& item = messageQueue_.front();
  showingNotification = true;
  notificationMessage->SetText(item.Text);
  // A notice without a title uses the translation of the key "prompt".
  notificationTitle->SetText(LanguageHelper::GetTranslation(item.Title.empty() ? "prompt" : item.Title));
  notificationParent->active = true;
  const bool option = item.Option;
  notificationButton->active = !option;
  confirmButton->active = denyButton->active = option;
  const auto label = [](const std::string& given, const char* fallback) {
    return LanguageHelper::GetTranslation(given.empty() ? fallback : given);
  };
  // Ok and Confirm share ConfirmText and differ only in the fallback: an empty one reads "Ok" on a
  // single-button notice and "Yes" on a two-button one.
  notificationButton->label().SetText(label(item.ConfirmText, defaultOkText));
  confirmButton->label().SetText(label(item.ConfirmText, defaultConfirmText));
  denyButton->label().SetText(label(item.DenyText, defaultDenyText));
  for (UiButton* button : {notificationButton, confirmButton, denyButton}) button->onClick = {};
  listening_ = false;
  fadeTarget_ = 1;
  if (fade) {
    // Each notice fades in from zero, even one that directly follows another, and its buttons stay
    // unconnected until Update reaches full opacity.
    notificationParent->alpha = 0;
  } else {
    notificationParent->alpha = 1;
    Attach();
  }
}

void NotificationWindow::Attach() {
  listening_ = true;
  notificationButton->onClick = [this] { Answer(true); };
  confirmButton->onClick = [this] { Answer(true); };
  denyButton->onClick = [this] { Answer(false); };
}

void NotificationWindow::Answer(bool confirm) {
  // Drops presses that arrive before the buttons are connected or after the notice was answered.
  if (!listening_ || messageQueue_.empty()) return;
  Notice item = std::move(messageQueue_.front());
  messageQueue_.pop_front();
  CloseNotification(false);
  ShowNext();
  // The callback runs after the queue and window have moved on. If it opens another notice, that
  // one waits behind any already showing, or shows at once when none is left.
  Run(confirm ? item.Confirm : item.Deny);
}

void NotificationWindow::CloseNotification(bool force) {
  showingNotification = false;
  listening_ = false;
  fadeTarget_ = 0;
  // An unforced close with fade on leaves the window active so that Update can fade it out; its
  // buttons are already disconnected below.
  if (!fade || force) {
    notificationParent->alpha = 0;
    notificationParent->active = false;
  }
  for (UiButton* button : {notificationButton, confirmButton, denyButton}) button->onClick = {};
}

void NotificationWindow::Update(float deltaTime) {
  if (!fade || deltaTime <= 0) return;
  float& alpha = notificationParent->alpha;
  // With a fade time of 0.25, a frame of 0.125 seconds gives a step of 0.5, so a full fade takes
  // two such frames. A fade time set to zero finishes in one.
  const float step = fadeTime > 0 ? deltaTime / fadeTime : 1;
  alpha = fadeTarget_ > alpha ? std::min(fadeTarget_, alpha + step) : std::max(fadeTarget_, alpha - step);
  // The listening_ check makes this happen once per notice, not on every frame at full opacity.
  if (alpha >= 1 && showingNotification && !listening_) Attach();
  if (alpha <= 0 && !showingNotification) notificationParent->active = false;
}

}  // namespace brimhold
