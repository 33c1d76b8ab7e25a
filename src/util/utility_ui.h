#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/event_slot.h"
#include "util/utility_view.h"

namespace brimhold {

// One notification window waiting for its answer, as the game sees the queue.
struct Notification {
  std::string message;
  bool confirmDeny = false;
};

// The persistent UI layer of a client: the game-wide notices (first in, first out) and the
// loading screens, shown by the client's UtilityView (in the windowed game, a window on a
// canvas above every other). Fades advance with Update(); until a window's frame loop has
// called it, there are no frames to fade over, so loading fades finish at once.
class UtilityUI {
public:
  static constexpr float fadeTime = 1.0f;
  static constexpr std::string_view CheatingDetectedText = "Cheating detected!";

  static void OpenNotification(std::string message, std::function<void()> acceptCallback = {}, std::string title = {});
  static void OpenNotification(std::string message, std::function<void()> acceptCallback, std::string okText,
                               std::string title);
  static void OpenOptionNotification(std::string message, std::function<void()> confirmCallback,
                                     std::function<void()> denyCallback, std::string title = {});
  static void OpenOptionNotification(std::string message, std::function<void()> confirmCallback,
                                     std::function<void()> denyCallback, std::string confirmText, std::string denyText,
                                     std::string title);
  static bool ShowingAnyDialogs();
  static float FadeTime() { return fadeTime; }

  // The game's short forms of the same.
  static void ShowNotification(std::string message, std::function<void()> onAcknowledge = {});
  static void ShowConfirm(std::string message, std::function<void()> onConfirm, std::function<void()> onDeny);
  // The shown window first, then the waiting ones.
  static const std::deque<Notification>& Pending();
  // Presses the shown window's confirm (or acknowledge) or deny button. False when none
  // is open or its buttons do not act yet (fading in).
  static bool Answer(bool confirm);

  // Shows or hides the intro or the in-game loading screen, at once or fading (then
  // onFaded); pulse makes its indicator pulse while shown.
  static void SetLoading(bool intro, bool showloading, bool snap, bool pulse, std::function<void()> onFaded = {});
  static void SetLoadingProgress(float progress);
  // Fades to the in-game loading screen, then runs onFaded.
  static void FadeToLoading(const std::function<void()>& onFaded);

  using LoadSlot = EventSlot<std::function<void()>>;

  // Makes the layer now (at start-up) and starts the anti-cheat detectors with the reaction:
  // the notification "Cheating detected!" and, in a room, leaving it.
  static void Start();
  // Shows the notices and loading screens of the current client from now on, the waiting
  // notices first; null goes back to the queue that draws nothing.
  static void InstallView(std::unique_ptr<UtilityView> view);
  // Makes the layer and lets loads drive the in-game loading screen: shown at once when a
  // load begins, faded out when the match is ready. The match layer hands in its slots.
  static void FollowLoads(LoadSlot& loadBegin, LoadSlot& queueActivation);
  static void Update(float deltaTime);
};

}  // namespace brimhold
