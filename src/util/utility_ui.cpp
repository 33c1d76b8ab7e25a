/*
 * Gives static access to one UtilityLayer per client context, which holds the canvas, both loading
 * screens and the notification window. The layer is made by the first call that goes through
 * Layer(), or early by Start(). Dialog calls are handed to the window, which keeps the queue,
 * while loading calls pick one of the two screens. Update() drives all three parts and records
 * that frames are running, which decides whether SetLoading may fade.
 */
#include "util/utility_ui.h"

#include <memory>

#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "platform/ui/ui_system.h"

namespace brimhold {
namespace {

constexpr int UtilitySortOrder = 1000;

struct UtilityLayer {
  UtilityLayer()
      : canvas(UiSystem::Current().AddCanvas("UtilityUI", UtilitySortOrder)),
        introLoadingScreen(canvas.root(), "IntroLoading", UtilityUI::fadeTime),
        mainLoadingScreen(canvas.root(), "MainLoading", UtilityUI::fadeTime),
        window(canvas) {
    LogInfo("UI Loaded.");
  }
  UtilityLayer(const UtilityLayer&) = delete;
  UtilityLayer& operator=(const UtilityLayer&) = delete;
  // Must stay declared before the screens and the window: members are built in declaration order,
  // and those three are built on this canvas.
  UiCanvas& canvas;
  LoadingScreen introLoadingScreen;
  LoadingScreen mainLoadingScreen;
  NotificationWindow window;
  std::deque<Notification> pending;
  bool framesRun = false;
};

// The listeners that let loads drive the loading screen.
struct LoadFollower {
  Registration loadBegin;
  Registration queueActivation;
};

UtilityLayer& Layer() { return ClientContext::Current().Get<UtilityLayer>(); }

}  // namespace

void UtilityUI::OpenNotification(std::string message, std::function<void()> acceptCallback, std::string title) {
  Layer().window.OpenNotification(std::move(message), std::move(acceptCallback), std::move(title));
}

void UtilityUI::OpenNotification(std::string message, std::function<void()> acceptCallback, std::string okText,
                                 std::string title) {
  Layer().window.OpenNotification(std::move(message), std::move(acceptCallback), std::move(okText), std::move(title));
}

void UtilityUI::OpenOptionNotification(std::string message, std::function<void()> confirmCallback,
                                       std::function<void()> denyCallback, std::string title) {
  Layer().window.OpenOptionNotification(std::move(message), std::move(confirmCallback), std::move(denyCallback),
                                        std::move(title));
}

void UtilityUI::OpenOptionNotification(std::string message, std::function<void()> confirmCallback,
                                       std::function<void()> denyCallback, std::string confirmText,
                                       std::string denyText, std::string title) {
  Layer().window.OpenOptionNotification(std::move(message), std::move(confirmCallback), std::move(denyCallback),
                                        std::move(confirmText), std::move(denyText), std::move(title));
}

bool UtilityUI::ShowingAnyDialogs() {
  // Find instead of Layer(), so that merely asking does not create the layer; without one the
  // answer is false.
  UtilityLayer* layer = ClientContext::Current().Find<UtilityLayer>();
  return layer && layer->window.notificationParent->active;
}

void UtilityUI::ShowNotification(std::string message, std::function<void()> onAcknowledge) {
  // Logged first, because the message is moved away on the next line.
  LogInfo("Notification: " + message);
  OpenNotification(std::move(message), std::move(onAcknowledge));
}

void UtilityUI::ShowConfirm(std::string message, std::function<void()> onConfirm, std::function<void()> onDeny) {
  LogInfo("Confirm: " + message);
  OpenOptionNotification(std::move(message), std::move(onConfirm), std::move(onDeny));
}

const std::deque<Notification>& UtilityUI::Pending() {
  UtilityLayer& layer = Layer();
  // The list is rebuilt from the window on each call, so the returned reference shows a snapshot
  // that the next call overwrites.
  layer.pending.clear();
  for (const auto& item : layer.window.Items())
    layer.pending.push_back({item.text, item.queueType == NotificationWindow::QueueType::OptionPrompt});
  return layer.pending;
}

bool UtilityUI::Answer(bool confirm) {
  NotificationWindow& window = Layer().window;
  // Checked before Items().front() is read, which needs a non-empty queue.
  if (!window.showingNotification) return false;
  const bool option = window.Items().front().queueType == NotificationWindow::QueueType::OptionPrompt;
  // A plain notification has a single button, so confirm is ignored for it: Answer(false)
  // acknowledges it just as Answer(true) does.
  UiButton& button = !option ? *window.notificationButton : confirm ? *window.confirmButton : *window.denyButton;
  if (!button.onClick) return false;
  button.Press();
  return true;
}

void UtilityUI::SetLoading(bool intro, bool showloading, bool snap, bool pulse, std::function<void()> onFaded) {
  UtilityLayer& layer = Layer();
  LoadingScreen& screen = intro ? layer.introLoadingScreen : layer.mainLoadingScreen;
  // Before the first Update() nothing would advance a fade, so the change snaps even when the
  // caller asked for a fade.
  screen.Show(showloading, snap || !layer.framesRun, std::move(onFaded));
  // A screen being hidden stops pulsing, whatever the caller passed.
  screen.SetPulsing(pulse && showloading);
}

void UtilityUI::SetLoadingProgress(float progress) {
  UtilityLayer& layer = Layer();
  // Both screens get the value, so callers need not know which one is showing.
  layer.introLoadingScreen.SetProgress(progress);
  layer.mainLoadingScreen.SetProgress(progress);
}

void UtilityUI::FadeToLoading(const std::function<void()>& onFaded) { SetLoading(false, true, false, true, onFaded); }

void UtilityUI::Update(float deltaTime) {
  UtilityLayer& layer = Layer();
  // Set here and never cleared, so from the first frame on SetLoading follows the caller's snap
  // argument.
  layer.framesRun = true;
  layer.window.Update(deltaTime);
  layer.introLoadingScreen.Update(deltaTime);
  layer.mainLoadingScreen.Update(deltaTime);
}

void UtilityUI::Start() { Layer(); }

void UtilityUI::FollowLoads(LoadSlot& loadBegin, LoadSlot& queueActivation) {
  Start();
  // The registrations are kept in the client context, so they outlive this call; calling again
  // assigns new ones over them.
  LoadFollower& follower = ClientContext::Current().Get<LoadFollower>();
  // A load shows the in-game loading screen at once; the match being ready fades it out.
  follower.loadBegin = loadBegin.Add([] { UtilityUI::SetLoading(false, true, true, true); });
  follower.queueActivation = queueActivation.Add([] { UtilityUI::SetLoading(false, false, false, false); });
}

NotificationWindow& UtilityUI::notification() { return Layer().window; }
LoadingScreen& UtilityUI::loadingScreen(bool intro) {
  return intro ? Layer().introLoadingScreen : Layer().mainLoadingScreen;
}

}  // namespace brimhold
