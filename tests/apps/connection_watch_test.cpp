#include "connection_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brimhold {
namespace {

// A watch on a driven clock that notes what it says and does.
class Watch : public ::testing::Test {
protected:
  ConnectionWatch watch{{[this] { return now; }, [this](const std::string& line) { said.push_back(line); },
                         [this] { ++reconnects; }, [this] { ++hangUps; }}};
  // Lets the clock run in tenths of a second, polling as the game loop does.
  void Wait(double seconds) {
    for (double until = now + seconds; now < until; now += 0.1) watch.Poll();
  }
  double now = 100;
  std::vector<std::string> said;
  int reconnects = 0, hangUps = 0;
};

TEST_F(Watch, AnUnreachableServerIsTriedAgainWithLongerPausesThenGivenUp) {
  const double pauses[] = {1, 2, 4, 8};
  for (double pause : pauses) {
    watch.OnDisconnected(DisconnectCause::ExceptionOnConnect);
    ASSERT_FALSE(watch.GaveUp());
    const int before = reconnects;
    Wait(pause - 0.2);
    EXPECT_EQ(reconnects, before) << "before a " << pause << " s pause ran out";
    Wait(0.4);
    EXPECT_EQ(reconnects, before + 1);
  }
  watch.OnDisconnected(DisconnectCause::ExceptionOnConnect);
  EXPECT_TRUE(watch.GaveUp());
  EXPECT_EQ(said.front(), "Connection failed: could not reach the server; trying again in 1 s (try 2 of 5).");
  EXPECT_EQ(said.back(), "Giving up: could not reach the server (5 tries).");
  Wait(20);
  EXPECT_EQ(reconnects, 4);
}

TEST_F(Watch, ItSaysAtOnceThatItIsTryingAndGivesUpWithinHalfAMinute) {
  // Each try runs out unanswered 16 s after it starts.
  constexpr double UnansweredTry = 16;
  const double start = now;
  watch.Trying("127.0.0.1:5999");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said.front(), "Connecting to 127.0.0.1:5999...");
  EXPECT_EQ(watch.Status(), said.front());
  while (!watch.GaveUp() && now - start < 120) {
    Wait(UnansweredTry);
    watch.OnDisconnected(DisconnectCause::ExceptionOnConnect);
  }
  EXPECT_TRUE(watch.GaveUp());
  EXPECT_LE(now - start, ConnectionWatch::GiveUpAfter + UnansweredTry / 8) << "gave up too late";
  EXPECT_EQ(watch.Status(), said.back());
  EXPECT_TRUE(said.back().starts_with("Giving up: could not reach the server")) << said.back();
}

TEST_F(Watch, TryingAgainAfterGivingUpStartsAFreshRunOfTries) {
  watch.Trying("127.0.0.1:5999");
  for (int i = 0; i < ConnectionWatch::MaxTries && !watch.GaveUp(); ++i) {
    watch.OnDisconnected(DisconnectCause::ExceptionOnConnect);
    Wait(10);
  }
  ASSERT_TRUE(watch.GaveUp());
  const int before = reconnects;
  watch.Retry();
  EXPECT_FALSE(watch.GaveUp());
  EXPECT_EQ(reconnects, before + 1);
  EXPECT_EQ(watch.Status(), "Connecting again to 127.0.0.1:5999...");
  watch.OnDisconnected(DisconnectCause::ExceptionOnConnect);
  EXPECT_FALSE(watch.GaveUp()) << "the count started again";
  watch.OnJoinedRoom();
  EXPECT_EQ(watch.Status(), "") << "nothing to show once in a room";
}

TEST_F(Watch, ARetryThatCannotHelpGivesUpAtOnce) {
  for (DisconnectCause cause : {DisconnectCause::InvalidVersion, DisconnectCause::DisconnectByServerLogic,
                                DisconnectCause::InvalidData, DisconnectCause::TooManyMessages}) {
    ConnectionWatch once{{[] { return 0.0; }, [this](const std::string& line) { said.push_back(line); }, [] {}, [] {}}};
    once.OnDisconnected(cause);
    EXPECT_TRUE(once.GaveUp()) << ToString(cause);
    EXPECT_TRUE(said.back().starts_with("Giving up: the ")) << said.back();
  }
  EXPECT_NE(said.front().find("refused this client"), std::string::npos);
}

TEST_F(Watch, PlayingStartsTheCountAgainAndLeavingOnPurposeIsNoFailure) {
  for (int i = 0; i < ConnectionWatch::MaxTries - 1; ++i) {
    watch.OnDisconnected(DisconnectCause::ServerShutdown);
    Wait(20);
  }
  watch.OnJoinedRoom();
  watch.OnDisconnected(DisconnectCause::ClientTimeout);
  EXPECT_FALSE(watch.GaveUp());
  EXPECT_TRUE(watch.Played());
  Wait(2);
  watch.Stopping();
  said.clear();
  watch.OnDisconnected(DisconnectCause::ServerShutdown);
  watch.OnDisconnected(DisconnectCause::DisconnectByClientLogic);
  EXPECT_TRUE(said.empty());
  EXPECT_FALSE(watch.GaveUp());
}

TEST_F(Watch, AFullServerIsLeftAndAskedAgainLater) {
  watch.OnCreateRoomFailed(ErrorCode::ServerFull, "full");
  watch.OnCreateRoomFailed(ErrorCode::ServerFull, "full");  // the menu asking again meanwhile
  EXPECT_EQ(hangUps, 2);
  EXPECT_EQ(said.size(), 1u);
  EXPECT_EQ(said.front(),
            "Connection failed: the server has no room for another game; trying again in 1 s (try 2 of 5).");
  Wait(1.2);
  EXPECT_EQ(reconnects, 1);
  watch.OnCreateRoomFailed(ErrorCode::InvalidRequest, "other");
  EXPECT_EQ(said.size(), 1u);
}

}  // namespace
}  // namespace brimhold
