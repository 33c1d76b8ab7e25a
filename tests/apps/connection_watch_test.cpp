/*
 * Tests when the connection watch tries again, when it gives up and what it says, without a
 * network or real waiting. The fixture hands the watch a clock and callbacks that record its
 * lines, reconnects and hang-ups. A test reports a disconnect or refusal, lets Wait run the clock
 * while polling, then compares the records. Reconnects after a pause come from Poll, so moving the
 * clock alone would not trigger them.
 */
#include "connection_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brimhold {
namespace {

// A watch on a driven clock that notes what it says and does.
class Watch : public ::testing::Test {
protected:
  // The callbacks are, in order, the clock, the output of a line, the reconnect and the hang-up.
  ConnectionWatch watch_{{[this] { return now_; }, [this](const std::string& line) { said_.push_back(line); },
                          [this] { ++reconnects_; }, [this] { ++hangUps_; }}};
  // Lets the clock run in tenths of a second, polling as the game loop does.
  void Wait(double seconds) {
    // Polls before stepping, so the last poll falls up to a tenth of a second short of the end;
    // tests leave a margin for that.
    for (double until = now_ + seconds; now_ < until; now_ += 0.1) watch_.Poll();
  }
  double now_ = 100;
  std::vector<std::string> said_;
  int reconnects_ = 0, hangUps_ = 0;
};

TEST_F(Watch, AnUnreachableServerIsTriedAgainWithLongerPausesThenGivenUp) {
  // Four pauses, each double the last, separate the five tries.
  const double pauses[] = {1, 2, 4, 8};
  for (double pause : pauses) {
    watch_.OnDisconnected(DisconnectCause::ExceptionOnConnect);
    ASSERT_FALSE(watch_.GaveUp());
    const int before = reconnects_;
    // Stops 0.2 s short of the pause, then goes 0.2 s past it: for a pause of 1 s the reconnect
    // must come between 0.8 and 1.2 s.
    Wait(pause - 0.2);
    EXPECT_EQ(reconnects_, before) << "before a " << pause << " s pause ran out";
    Wait(0.4);
    EXPECT_EQ(reconnects_, before + 1);
  }
  // The fifth failure ends the run at once, with no further pause.
  watch_.OnDisconnected(DisconnectCause::ExceptionOnConnect);
  EXPECT_TRUE(watch_.GaveUp());
  EXPECT_EQ(said_.front(), "Connection failed: could not reach the server; trying again in 1 s (try 2 of 5).");
  EXPECT_EQ(said_.back(), "Giving up: could not reach the server (5 tries).");
  Wait(20);
  EXPECT_EQ(reconnects_, 4);
}

TEST_F(Watch, ItSaysAtOnceThatItIsTryingAndGivesUpWithinHalfAMinute) {
  // Each try runs out unanswered 16 s after it starts.
  constexpr double UnansweredTry = 16;
  const double start = now_;
  watch_.Trying("127.0.0.1:5999");
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_EQ(said_.front(), "Connecting to 127.0.0.1:5999...");
  EXPECT_EQ(watch_.Status(), said_.front());
  // The pauses run inside the waits, so failures come about 16 s apart. The 120 s bound just stops
  // the loop if the watch never gives up.
  while (!watch_.GaveUp() && now_ - start < 120) {
    Wait(UnansweredTry);
    watch_.OnDisconnected(DisconnectCause::ExceptionOnConnect);
  }
  EXPECT_TRUE(watch_.GaveUp());
  // The margin is 16 / 8 = 2 s.
  EXPECT_LE(now_ - start, ConnectionWatch::GiveUpAfter + UnansweredTry / 8) << "gave up too late";
  EXPECT_EQ(watch_.Status(), said_.back());
  EXPECT_TRUE(said_.back().starts_with("Giving up: could not reach the server")) << said_.back();
}

TEST_F(Watch, TryingAgainAfterGivingUpStartsAFreshRunOfTries) {
  watch_.Trying("127.0.0.1:5999");
  for (int i = 0; i < ConnectionWatch::MaxTries && !watch_.GaveUp(); ++i) {
    watch_.OnDisconnected(DisconnectCause::ExceptionOnConnect);
    // Longer than the longest pause, 8 s, so the next try has begun before the next failure.
    Wait(10);
  }
  ASSERT_TRUE(watch_.GaveUp());
  const int before = reconnects_;
  // Retry reconnects by itself, without waiting for a poll, and still knows the address given to
  // Trying.
  watch_.Retry();
  EXPECT_FALSE(watch_.GaveUp());
  EXPECT_EQ(reconnects_, before + 1);
  EXPECT_EQ(watch_.Status(), "Connecting again to 127.0.0.1:5999...");
  watch_.OnDisconnected(DisconnectCause::ExceptionOnConnect);
  EXPECT_FALSE(watch_.GaveUp()) << "the count started again";
  watch_.OnJoinedRoom();
  EXPECT_EQ(watch_.Status(), "") << "nothing to show once in a room";
}

TEST_F(Watch, ARetryThatCannotHelpGivesUpAtOnce) {
  for (DisconnectCause cause : {DisconnectCause::InvalidVersion, DisconnectCause::DisconnectByServerLogic,
                                DisconnectCause::InvalidData, DisconnectCause::TooManyMessages}) {
    // A new watch for each cause, since one that has given up would hide the result of the next.
    // Its clock stands still because no pause is involved.
    ConnectionWatch once{
        {[] { return 0.0; }, [this](const std::string& line) { said_.push_back(line); }, [] {}, [] {}}};
    once.OnDisconnected(cause);
    EXPECT_TRUE(once.GaveUp()) << ToString(cause);
    EXPECT_TRUE(said_.back().starts_with("Giving up: the ")) << said_.back();
  }
  EXPECT_NE(said_.front().find("refused this client"), std::string::npos);
}

TEST_F(Watch, PlayingStartsTheCountAgainAndLeavingOnPurposeIsNoFailure) {
  // One failure fewer than MaxTries, so without the reset on joining the next one would use up the
  // count.
  for (int i = 0; i < ConnectionWatch::MaxTries - 1; ++i) {
    watch_.OnDisconnected(DisconnectCause::ServerShutdown);
    Wait(20);
  }
  watch_.OnJoinedRoom();
  watch_.OnDisconnected(DisconnectCause::ClientTimeout);
  EXPECT_FALSE(watch_.GaveUp());
  EXPECT_TRUE(watch_.Played());
  Wait(2);
  // Called before the disconnects, which then count as intended and are not reported.
  watch_.Stopping();
  said_.clear();
  watch_.OnDisconnected(DisconnectCause::ServerShutdown);
  watch_.OnDisconnected(DisconnectCause::DisconnectByClientLogic);
  EXPECT_TRUE(said_.empty());
  EXPECT_FALSE(watch_.GaveUp());
}

TEST_F(Watch, AFullServerIsLeftAndAskedAgainLater) {
  watch_.OnCreateRoomFailed(ErrorCode::ServerFull, "full");
  watch_.OnCreateRoomFailed(ErrorCode::ServerFull, "full");  // the menu asking again meanwhile
  // Both refusals hang up, but the second neither adds a line nor counts as another try.
  EXPECT_EQ(hangUps_, 2);
  EXPECT_EQ(said_.size(), 1u);
  EXPECT_EQ(said_.front(),
            "Connection failed: the server has no room for another game; trying again in 1 s (try 2 of 5).");
  Wait(1.2);
  EXPECT_EQ(reconnects_, 1);
  // A refusal for another reason is not a connection failure, so nothing is said.
  watch_.OnCreateRoomFailed(ErrorCode::InvalidRequest, "other");
  EXPECT_EQ(said_.size(), 1u);
}

}  // namespace
}  // namespace brimhold
