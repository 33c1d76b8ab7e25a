#include "connection_notice.h"

#include <gtest/gtest.h>

#include "platform/context/client_context.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "util/notification_window.h"
#include "util/utility_ui.h"

namespace brimhold {
namespace {

// The window's view of a watch on a driven clock whose server never answers.
class Notice : public ::testing::Test {
protected:
  void FailUntilGivenUp() {
    for (int i = 0; i < ConnectionWatch::MaxTries && !watch.GaveUp(); ++i) {
      now += 4;
      watch.OnDisconnected(DisconnectCause::ExceptionOnConnect);
      now += 8;
      watch.Poll();
      notice.Update();
    }
    ASSERT_TRUE(watch.GaveUp());
    notice.Update();
  }

  ClientContext context{"notice"};
  ContextScope scope{context};
  double now = 10;
  int reconnects = 0;
  ConnectionWatch watch{{[this] { return now; }, [](const std::string&) {}, [this] { ++reconnects; }, [] {}}};
  ConnectionNotice notice{watch, UiSystem::Current()};
};

TEST_F(Notice, TheTriesAreOnScreenUntilTheGameIsInARoom) {
  watch.Trying("127.0.0.1:5999");
  notice.Update();
  EXPECT_TRUE(notice.line().ActiveInHierarchy());
  EXPECT_EQ(notice.line().text(), "Connecting to 127.0.0.1:5999...");
  watch.OnDisconnected(DisconnectCause::ExceptionOnConnect);
  notice.Update();
  EXPECT_TRUE(notice.line().text().starts_with("Connection failed: could not reach the server; trying again"));
  watch.OnJoinedRoom();
  notice.Update();
  EXPECT_FALSE(notice.line().ActiveInHierarchy());
  EXPECT_FALSE(UtilityUI::ShowingAnyDialogs());
}

TEST_F(Notice, GivingUpAsksOnceToRetryOrQuit) {
  watch.Trying("127.0.0.1:5999");
  FailUntilGivenUp();
  notice.Update();
  ASSERT_EQ(UtilityUI::Pending().size(), 1u) << "one window for one give-up";
  NotificationWindow& window = UtilityUI::notification();
  EXPECT_TRUE(window.notificationMessage->text().starts_with("Giving up: could not reach the server"));
  EXPECT_EQ(window.notificationTitle->text(), "Error connecting!");
  EXPECT_EQ(window.confirmButton->label().text(), "Retry");
  EXPECT_EQ(window.denyButton->label().text(), "Quit");

  const int before = reconnects;
  ASSERT_TRUE(UtilityUI::Answer(true));
  EXPECT_EQ(reconnects, before + 1);
  EXPECT_FALSE(notice.QuitChosen());
  FailUntilGivenUp();
  ASSERT_TRUE(UtilityUI::Answer(false));
  EXPECT_TRUE(notice.QuitChosen());
}

}  // namespace
}  // namespace brimhold
