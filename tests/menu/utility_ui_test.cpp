/*
 * Checks the queue of modal windows and the loading screens behind UtilityUI, mostly through a
 * window installed in a client context. Calls to UtilityUI queue messages and the installed window
 * shows the front one; a tapped button or Answer removes it, shows the next and runs the callback.
 * The tests advance fades by hand through Update. One test builds a NotificationWindow on its own
 * canvas to check the fade without the queue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hud/notification_window.h"
#include "hud/utility_window.h"
#include "match/event_handler.h"
#include "match/utility_ui_start.h"
#include "platform/context/client_context.h"
#include "platform/ui/ui_system.h"
#include "util/utility_ui.h"

namespace brimhold {
namespace {

class UtilityUiTest : public ::testing::Test {
protected:
  // Presses a window button the way a finger does.
  void Tap(UiButton& button) {
    // Layout must run first, because the touch point is taken from the button's rectangle. Down
    // and up at the same point with the same pointer id make one click.
    UiSystem& ui = UiSystem::Current();
    ui.Layout();
    const Vec2 at = button.rect().Center();
    ui.PointerDown(0, at);
    ui.PointerUp(0, at);
  }

  // The order of these members matters: they are built from top to bottom, so the scope on the
  // context is in place before Install runs, and they are destroyed in reverse.
  ClientContext context_{"utility"};
  ContextScope scope_{context_};
  UtilityWindow& window_ = UtilityWindow::Install();
  std::vector<std::string> answers_;
};

TEST_F(UtilityUiTest, WindowsShowOneAtATimeFirstInFirstOut) {
  UtilityUI::OpenNotification("first", [&] { answers_.push_back("first ok"); });
  UtilityUI::OpenOptionNotification(
      "second", [&] { answers_.push_back("second yes"); }, [&] { answers_.push_back("second no"); }, "Question");
  UtilityUI::ShowConfirm(
      "third", [&] { answers_.push_back("third yes"); }, [&] { answers_.push_back("third no"); });
  NotificationWindow& window = window_.Window();
  ASSERT_EQ(UtilityUI::Pending().size(), 3u);
  EXPECT_EQ(window.notificationMessage->text(), "first");
  EXPECT_EQ(window.notificationTitle->text(), "prompt");
  EXPECT_TRUE(window.notificationButton->active);
  EXPECT_FALSE(window.confirmButton->active);
  EXPECT_EQ(window.notificationButton->label().text(), "Ok");

  Tap(*window.notificationButton);
  EXPECT_EQ(window.notificationMessage->text(), "second");
  EXPECT_EQ(window.notificationTitle->text(), "Question");
  EXPECT_FALSE(window.notificationButton->active);
  EXPECT_EQ(window.confirmButton->label().text(), "Yes");
  EXPECT_EQ(window.denyButton->label().text(), "No");

  Tap(*window.denyButton);
  // Answer returns whether there was a window to answer: the third one gives true, the empty queue
  // false.
  EXPECT_TRUE(UtilityUI::Answer(true));
  EXPECT_FALSE(UtilityUI::Answer(true));
  EXPECT_EQ(answers_, (std::vector<std::string>{"first ok", "second no", "third yes"}));
  EXPECT_FALSE(UtilityUI::ShowingAnyDialogs());
}

TEST_F(UtilityUiTest, TheNextWindowIsShownBeforeTheAnswerRuns) {
  std::string shownDuringAnswer;
  // The callback reads the window's text while it runs; if it ran before the queue advanced, it
  // would record "one".
  UtilityUI::OpenNotification("one", [&] { shownDuringAnswer = window_.Window().notificationMessage->text(); });
  UtilityUI::OpenNotification("two");
  UtilityUI::Answer(true);
  EXPECT_EQ(shownDuringAnswer, "two");
}

TEST_F(UtilityUiTest, CustomLabelsAndAnswersThatOpenMoreWindows) {
  // The confirm callback opens a window from inside an answer, so the queue has to accept a new
  // entry while an answer is being handled. The deny callback is empty.
  UtilityUI::OpenOptionNotification(
      "leave?", [] { UtilityUI::OpenNotification("left"); }, {}, "Leave", "Stay", "");
  NotificationWindow& window = window_.Window();
  EXPECT_EQ(window.confirmButton->label().text(), "Leave");
  EXPECT_EQ(window.denyButton->label().text(), "Stay");
  Tap(*window.confirmButton);
  EXPECT_EQ(window.notificationMessage->text(), "left");
  EXPECT_TRUE(UtilityUI::ShowingAnyDialogs());
}

TEST_F(UtilityUiTest, AnAnswerThatThrowsIsLoggedAndTheQueueGoesOn) {
  UtilityUI::OpenNotification("boom", [] { throw std::runtime_error("bad"); });
  UtilityUI::OpenNotification("after");
  // The exception must not reach the caller: Answer still returns true, and the window whose
  // callback threw has left the queue.
  EXPECT_TRUE(UtilityUI::Answer(true));
  EXPECT_EQ(UtilityUI::Pending().front().message, "after");
}

TEST(UtilityUiView, NoticesOpenedBeforeTheWindowShowInItInTheirOrder) {
  ClientContext context{"early"};
  ContextScope scope{context};
  int answered = 0;
  UtilityUI::ShowNotification("early", [&] { ++answered; });
  UtilityUI::ShowNotification("later");
  UtilityWindow& window = UtilityWindow::Install();
  EXPECT_EQ(window.Window().notificationMessage->text(), "early");
  ASSERT_EQ(UtilityUI::Pending().size(), 2u);
  EXPECT_TRUE(UtilityUI::Answer(true));
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(window.Window().notificationMessage->text(), "later");
}

TEST(NotificationWindowFade, ButtonsActOnlyOnceTheFadeInHasFinished) {
  UiSystem ui(std::make_unique<FixedMetrics>());
  NotificationWindow window(ui.AddCanvas("Menu"), true);
  int acknowledged = 0;
  window.OpenNotification("hello", [&] { ++acknowledged; });
  EXPECT_FLOAT_EQ(window.notificationParent->alpha, 0);
  window.notificationButton->Press();
  // 0.1 s is still inside the fade-in, so the press after it is dropped like the one at alpha 0.
  // The next update brings the total to 0.3 s, and from then on presses count.
  window.Update(0.1f);
  window.notificationButton->Press();
  EXPECT_EQ(acknowledged, 0);
  window.Update(0.2f);
  window.notificationButton->Press();
  EXPECT_EQ(acknowledged, 1);
  EXPECT_FALSE(window.showingNotification);
  EXPECT_TRUE(window.notificationParent->active);  // fading out
  window.Update(0.3f);
  EXPECT_FALSE(window.notificationParent->active);
  window.OpenNotification("again");
  window.CloseNotification(true);
  EXPECT_FALSE(window.notificationParent->active);
}

TEST_F(UtilityUiTest, LoadingScreensFadeOverFramesAndSnapWithoutThem) {
  int faded = 0;
  UtilityUI::FadeToLoading([&] { ++faded; });
  EXPECT_EQ(faded, 1);  // no frames yet: at once
  LoadingScreen& main = window_.Screen(false);
  EXPECT_TRUE(main.visible());
  EXPECT_TRUE(main.pulsing());

  // A frame has now run, so the next change fades instead of snapping: the screen is still visible
  // after 0.5 s, and gone with its callback run after 1.1 s.
  UtilityUI::Update(0.016f);
  UtilityUI::SetLoading(false, false, false, false, [&] { ++faded; });
  EXPECT_FALSE(main.pulsing());
  UtilityUI::Update(0.5f);
  EXPECT_EQ(faded, 1);
  EXPECT_TRUE(main.visible());
  UtilityUI::Update(0.6f);
  EXPECT_EQ(faded, 2);
  EXPECT_FALSE(main.visible());

  UtilityUI::SetLoading(true, true, true, true);
  EXPECT_TRUE(window_.Screen(true).visible());
  UtilityUI::SetLoadingProgress(0.4f);
  EXPECT_FLOAT_EQ(window_.Screen(true).progress(), 0.4f);
  // Comparisons with NaN are false, so a plain range check can let it through; here it has to end
  // up as 0.
  UtilityUI::SetLoadingProgress(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(window_.Screen(true).progress(), 0);
}

TEST_F(UtilityUiTest, ALoadShowsTheLoadingScreenUntilTheMatchIsReady) {
  StartUtilityUI();
  UtilityUI::Update(0.016f);
  EventHandler::OnLoadBeginEvent();
  LoadingScreen& main = window_.Screen(false);
  EXPECT_TRUE(main.visible());
  EXPECT_FLOAT_EQ(main.screen().alpha, 1);
  EXPECT_TRUE(main.pulsing());
  // The pulse stops at once, while the screen itself stays up until its fade has run out.
  EventHandler::OnQueueActivationEvent();
  EXPECT_FALSE(main.pulsing());
  EXPECT_TRUE(main.fading());
  UtilityUI::Update(1.0f);
  EXPECT_FALSE(main.visible());
}

TEST_F(UtilityUiTest, TheWindowIsDrawnAboveEveryOtherCanvas) {
  UiSystem& ui = UiSystem::Current();
  UiCanvas& game = ui.AddCanvas("Game", 0);
  int pressedBelow = 0;
  auto& below = game.root().Add<UiButton>("Below", "x");
  below.layout = RectLayout::Stretch();
  below.onClick = [&] { ++pressedBelow; };
  UtilityUI::OpenNotification("modal");
  ui.Layout();
  // The stretched button covers this corner point too, so without a canvas above it the touch
  // would press it.
  ui.PointerDown(0, {5, 5});
  ui.PointerUp(0, {5, 5});
  EXPECT_EQ(pressedBelow, 0);  // the window's backdrop takes the touch
  EXPECT_EQ(ui.canvases().back()->name, "UtilityUI");
}

}  // namespace
}  // namespace brimhold
