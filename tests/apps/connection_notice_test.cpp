/*
 * Checks what the player sees of a failing connection: a status line while tries go on, and one
 * window with Retry and Quit after giving up. The tests push events into the watch and move its
 * clock by hand, then call Update on the notice, which brings the screen into line with the watch.
 * Answers go through UtilityUI, as if a button had been pressed.
 */
#include "connection_notice.h"

#include <gtest/gtest.h>

#include "hud/notification_window.h"
#include "hud/utility_window.h"
#include "platform/context/client_context.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "util/utility_ui.h"

namespace brimhold {
namespace {

// The window's view of a watch on a driven clock whose server never answers.
class Notice : public ::testing::Test {
protected:
  // A turn takes 12 s: 4 until the failure, then 8 for the pause before the next try. The watch
  // may give up before MaxTries turns, so the loop checks for that too.
  void FailUntilGivenUp() {
    for (int i = 0; i < ConnectionWatch::MaxTries && !watch_.GaveUp(); ++i) {
      now_ += 4;
      watch_.OnDisconnected(DisconnectCause::ExceptionOnConnect);
      now_ += 8;
      watch_.Poll();
      notice_.Update();
    }
    ASSERT_TRUE(watch_.GaveUp());
    notice_.Update();
  }

  ClientContext context_{"notice"};
  ContextScope scope_{context_};
  UtilityWindow& window_ = UtilityWindow::Install();
  double now_ = 10;
  int reconnects_ = 0;
  ConnectionWatch watch_{{[this] { return now_; }, [](const std::string&) {}, [this] { ++reconnects_; }, [] {}}};
  ConnectionNotice notice_{watch_, UiSystem::Current()};
};

TEST_F(Notice, TheTriesAreOnScreenUntilTheGameIsInARoom) {
  watch_.Trying("127.0.0.1:5999");
  notice_.Update();
  EXPECT_TRUE(notice_.line().ActiveInHierarchy());
  EXPECT_EQ(notice_.line().text(), "Connecting to 127.0.0.1:5999...");
  watch_.OnDisconnected(DisconnectCause::ExceptionOnConnect);
  notice_.Update();
  EXPECT_TRUE(notice_.line().text().starts_with("Connection failed: could not reach the server; trying again"));
  watch_.OnJoinedRoom();
  notice_.Update();
  EXPECT_FALSE(notice_.line().ActiveInHierarchy());
  EXPECT_FALSE(UtilityUI::ShowingAnyDialogs());
}

TEST_F(Notice, GivingUpAsksOnceToRetryOrQuit) {
  watch_.Trying("127.0.0.1:5999");
  FailUntilGivenUp();
  // One more update after giving up must not open a second window.
  notice_.Update();
  ASSERT_EQ(UtilityUI::Pending().size(), 1u) << "one window for one give-up";
  NotificationWindow& window = window_.Window();
  EXPECT_TRUE(window.notificationMessage->text().starts_with("Giving up: could not reach the server"));
  EXPECT_EQ(window.notificationTitle->text(), "Error connecting!");
  EXPECT_EQ(window.confirmButton->label().text(), "Retry");
  EXPECT_EQ(window.denyButton->label().text(), "Quit");

  // Earlier tries have already raised the counter, so the difference is compared.
  const int before = reconnects_;
  ASSERT_TRUE(UtilityUI::Answer(true));
  EXPECT_EQ(reconnects_, before + 1);
  EXPECT_FALSE(notice_.QuitChosen());
  // After Retry a second give-up must ask again, this time answered with Quit.
  FailUntilGivenUp();
  ASSERT_TRUE(UtilityUI::Answer(false));
  EXPECT_TRUE(notice_.QuitChosen());
}

}  // namespace
}  // namespace brimhold
