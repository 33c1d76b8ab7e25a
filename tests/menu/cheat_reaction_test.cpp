/*
 * Fires a cheat detector on one client and checks the reaction: a message is queued for the
 * player, and a client that is in a room also leaves it.
 */
#include <gtest/gtest.h>

#include "../match/match_fixture.h"
#include "platform/services/cheat_detectors.h"
#include "util/utility_ui.h"

namespace brimhold::testing {
namespace {

class CheatReaction : public MatchFixture {};

TEST_F(CheatReaction, ADetectorThatFiresTellsThePlayerAndLeavesTheRoom) {
  TestClient& a = Host("a", "Capital");
  TestClient& b = Guest("b", "Capital");
  ASSERT_TRUE(FramesUntil([&] { return a.net->PlayerList().size() == 2; }));
  b.With([](NetworkService&) {
    UtilityUI::Start();
    CheatDetectors::Current().Report();
    return 0;
  });
  EXPECT_EQ(b.With([](NetworkService&) { return UtilityUI::Pending().front().message; }),
            std::string(UtilityUI::CheatingDetectedText));
  // Looks from both ends: b knows it is out, and a's shrunken player list shows that the server
  // was told.
  ASSERT_TRUE(FramesUntil([&] { return !b.net->InRoom() && a.net->PlayerList().size() == 1; }));
}

TEST_F(CheatReaction, OutOfARoomThePlayerIsOnlyTold) {
  TestClient& a = Host("a", "Capital");
  a.With([](NetworkService& n) { return n.LeaveRoom(); });
  ASSERT_TRUE(FramesUntil([&] { return !a.net->InRoom(); }));
  a.With([](NetworkService&) {
    UtilityUI::Start();
    CheatDetectors::Current().Report();
    return 0;
  });
  // Exactly one message: having no room to leave adds no second notice.
  EXPECT_EQ(a.With([](NetworkService&) { return UtilityUI::Pending().size(); }), 1u);
}

}  // namespace
}  // namespace brimhold::testing
