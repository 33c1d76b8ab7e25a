/*
 * Routes notices and loading screens to the view held by the current client context. The static
 * calls fetch that context's layer each time, so clients do not share a queue. A layer begins with
 * a view that only queues notices, and installing another view hands the open notices over. Start
 * also connects the cheat detectors, and FollowLoads ties the loading screen to the slots it is
 * given.
 */
#include "util/utility_ui.h"

#include <memory>

#include "platform/context/client_context.h"
#include "platform/log/guarded_call.h"
#include "platform/log/log.h"
#include "platform/net/net_connection.h"
#include "platform/net/net_room.h"
#include "platform/services/cheat_detectors.h"

namespace brimhold {
namespace {

// A client without a window: notices wait until answered, loading fades end at once.
class QueuedView final : public UtilityView {
public:
  void Open(Notice notice) override { items_.push_back(std::move(notice)); }
  const std::deque<Notice>& Items() const override { return items_; }
  bool Showing() const override { return !items_.empty(); }
  // Takes the notice off the queue before running its callback, so a callback that opens or
  // answers another notice works on a queue that no longer holds this one. An empty queue gives
  // false; a notice without a callback is still removed and gives true.
  bool Answer(bool confirm) override {
    if (items_.empty()) return false;
    Notice notice = std::move(items_.front());
    items_.pop_front();
    // A one-button notice has no deny side, so Answer(false) on it also runs Confirm.
    const std::function<void()>& answer = confirm || !notice.Option ? notice.Confirm : notice.Deny;
    if (answer) GuardedCall(answer, "Notification answer failed");
    return true;
  }
  // The callback runs before this call returns, so callers cannot rely on any delay between asking
  // for a fade and its end.
  void SetLoading(bool, bool, bool, bool, std::function<void()> onFaded) override {
    if (onFaded) onFaded();
  }
  void SetLoadingProgress(float) override {}
  void Update(float) override {}

private:
  std::deque<Notice> items_;
};

struct UtilityLayer {
  // Never null: it starts as a queue and InstallView turns null into a new queue, which is why
  // View() dereferences it unchecked.
  std::unique_ptr<UtilityView> view = std::make_unique<QueuedView>();
  std::deque<Notification> pending;
};

// The listeners that let loads drive the loading screen.
struct LoadFollower {
  Registration loadBegin;
  Registration queueActivation;
};

UtilityLayer& Layer() { return ClientContext::Current().Get<UtilityLayer>(); }
UtilityView& View() { return *Layer().view; }

}  // namespace

// The old view's notices are copied in their order before the assignment destroys that view and
// its queue. Loading state is not carried over.
void UtilityUI::InstallView(std::unique_ptr<UtilityView> view) {
  if (!view) view = std::make_unique<QueuedView>();
  UtilityLayer& layer = Layer();
  for (const Notice& waiting : layer.view->Items()) view->Open(waiting);  // notices opened before it stay open
  layer.view = std::move(view);
}

void UtilityUI::OpenNotification(std::string message, std::function<void()> acceptCallback, std::string title) {
  // The empty button text selects the four-argument overload; with three arguments this would call
  // itself.
  OpenNotification(std::move(message), std::move(acceptCallback), {}, std::move(title));
}

void UtilityUI::OpenNotification(std::string message, std::function<void()> acceptCallback, std::string okText,
                                 std::string title) {
  View().Open(MessageNotice(std::move(message), std::move(acceptCallback), std::move(okText), std::move(title)));
}

void UtilityUI::OpenOptionNotification(std::string message, std::function<void()> confirmCallback,
                                       std::function<void()> denyCallback, std::string title) {
  OpenOptionNotification(std::move(message), std::move(confirmCallback), std::move(denyCallback), {}, {},
                         std::move(title));
}

void UtilityUI::OpenOptionNotification(std::string message, std::function<void()> confirmCallback,
                                       std::function<void()> denyCallback, std::string confirmText,
                                       std::string denyText, std::string title) {
  View().Open(OptionNotice(std::move(message), std::move(confirmCallback), std::move(denyCallback),
                           std::move(confirmText), std::move(denyText), std::move(title)));
}

// Looks the layer up with Find, so a client that has no layer yet simply reports no dialogs.
bool UtilityUI::ShowingAnyDialogs() {
  UtilityLayer* layer = ClientContext::Current().Find<UtilityLayer>();
  return layer && layer->view->Showing();
}

void UtilityUI::ShowNotification(std::string message, std::function<void()> onAcknowledge) {
  // Logged first, because the next line moves the message away.
  LogInfo("Notification: " + message);
  OpenNotification(std::move(message), std::move(onAcknowledge));
}

void UtilityUI::ShowConfirm(std::string message, std::function<void()> onConfirm, std::function<void()> onDeny) {
  LogInfo("Confirm: " + message);
  OpenOptionNotification(std::move(message), std::move(onConfirm), std::move(onDeny));
}

// Rebuilds the list from the view on each call. The returned reference is to the layer's own list,
// so the next call overwrites what an earlier caller still holds.
const std::deque<Notification>& UtilityUI::Pending() {
  UtilityLayer& layer = Layer();
  layer.pending.clear();
  for (const Notice& item : layer.view->Items()) layer.pending.push_back({item.Text, item.Option});
  return layer.pending;
}

bool UtilityUI::Answer(bool confirm) { return View().Answer(confirm); }

void UtilityUI::SetLoading(bool intro, bool showloading, bool snap, bool pulse, std::function<void()> onFaded) {
  View().SetLoading(intro, showloading, snap, pulse, std::move(onFaded));
}

void UtilityUI::SetLoadingProgress(float progress) { View().SetLoadingProgress(progress); }

// Asks for the in-game screen, shown, not snapped and pulsing.
void UtilityUI::FadeToLoading(const std::function<void()>& onFaded) { SetLoading(false, true, false, true, onFaded); }

void UtilityUI::Update(float deltaTime) { View().Update(deltaTime); }

namespace {

// Tampering found: the player is told, and a client in a room leaves it.
void ReactToCheating() {
  UtilityUI::OpenNotification(std::string(UtilityUI::CheatingDetectedText));
  if (NetRoom::Current().InRoom()) NetConnection::Current().LeaveRoom();
}

}  // namespace

void UtilityUI::Start() {
  // Called only for its effect of making the layer in this context.
  Layer();
  CheatDetectors& detectors = CheatDetectors::Current();
  // The check lets Start run again, as FollowLoads does, without starting the detectors twice.
  if (!detectors.Started()) detectors.Start(ReactToCheating);
}

void UtilityUI::FollowLoads(LoadSlot& loadBegin, LoadSlot& queueActivation) {
  Start();
  LoadFollower& follower = ClientContext::Current().Get<LoadFollower>();
  // A load shows the in-game loading screen at once; the match being ready fades it out.
  follower.loadBegin = loadBegin.Add([] { UtilityUI::SetLoading(false, true, true, true); });
  // Snap is false here, so the view may fade the screen out, while the load-begin listener passes
  // true to show it at once.
  follower.queueActivation = queueActivation.Add([] { UtilityUI::SetLoading(false, false, false, false); });
}

}  // namespace brimhold
