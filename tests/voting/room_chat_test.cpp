/*
 * Checks room chat from typed text to the lines each client shows. Outgoing lines go through the
 * chat's own input and rate limit, while raised events skip the sender's side and so test what
 * receivers accept. Lines are cached in the room for late joiners until the master starts a new
 * round. The first test covers the text rules without any network.
 */
#include <gtest/gtest.h>

#include "match/round_timer.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/profanity_filter.h"
#include "voting/room_chat.h"
#include "voting_fixture.h"

namespace brimhold::testing {
namespace {

TEST(ChatText, SizeTagsAreInvalidAndMarkupShowsLiterally) {
  // An in-memory store replaces the current one, so the result does not depend on saved
  // preferences.
  PrefStore::InstallCurrent(PrefStore::InMemory());
  // The match ignores case and the space before the equals sign, and one size tag replaces the
  // whole line.
  EXPECT_EQ(ReceivedChatText("big <SIZE = 80>text"), "[invalid]");
  // Escaping the opening bracket alone is enough to stop a tag from being read, so closing
  // brackets stay as they are.
  EXPECT_EQ(ReceivedChatText("<color=red>red</color>"), "&lt;color=red>red&lt;/color>");
  RoomMember named{7, "<b>x</b>", "u7"};
  // The name is escaped before the orange tags are put around it, so a player cannot add markup of
  // their own.
  EXPECT_EQ(ChatName(&named, 7), "<color=orange>&lt;b>x&lt;/b></color>");
  RoomMember nameless{8, "", "u8"};
  EXPECT_EQ(ChatName(&nameless, 8), "<color=orange>Player [8]</color>");
  EXPECT_EQ(ChatName(nullptr, 9), "anon");
}

class Chat : public VotingFixture {
protected:
  template <class F> auto OnChat(TestClient& c, F f) {
    return c.With([&](NetworkService&) { return f(*RoomChat::Instance()); });
  }
  // Setting the input and sending it is the path a typed line takes, so the blank check and the
  // rate limit both apply.
  void Say(TestClient& c, const std::string& text) {
    OnChat(c, [&](RoomChat& chat) {
      chat.input = text;
      chat.SendMessage();
      return 0;
    });
  }
  std::deque<std::string> Lines(TestClient& c) {
    return OnChat(c, [](RoomChat& chat) { return chat.Messages(); });
  }
  void FilterOn(TestClient& c) {
    c.With([](NetworkService&) {
      ProfanityFilter::InstallCurrent(std::make_unique<ProfanityFilter>(std::vector<std::string>{"darn"}));
      return 0;
    });
  }
};

TEST_F(Chat, LinesAreFilteredRateLimitedCachedForLateJoinersAndClearedByTheMaster) {
  TestClient& a = Host("a", "Urban");
  TestClient& b = Guest("b", "Urban");
  // The filter is installed in b's context only, so the masked word is checked in b's window.
  FilterOn(b);
  Seconds(2);  // past the start-up grace
  Say(a, "darn <color=red>hi</color>");
  Say(b, "   ");
  ASSERT_TRUE(FramesUntil([&] { return !Lines(b).empty(); }));
  EXPECT_EQ(Lines(b).back(), "[<color=orange>a</color>]: **** &lt;color=red>hi&lt;/color>");
  EXPECT_EQ(Lines(b).size(), 1u);  // the blank line was not sent

  // Straight after: refused at home, and a forged second line is dropped by receivers.
  Say(a, "again");
  // The notice goes into a's own window and counts as a line there, which matters for the count
  // below.
  EXPECT_EQ(Lines(a).back(), RoomChat::WaitNotice);
  a.With([](NetworkService& n) {
    return n.RaiseEvent(EventCodes::Chat, "spam", {ReceiverGroup::All, {}, EventCaching::AddToRoomCache});
  });
  Seconds(0.5);
  // Still one line: the spam came too soon after a's first one and was dropped on arrival.
  EXPECT_EQ(Lines(b).size(), 1u);
  Seconds(1.5);
  Say(b, "hello a");
  // The three are a's first line, the wait notice and b's reply. The spam is missing here too,
  // since a also drops its own event.
  ASSERT_TRUE(FramesUntil([&] { return Lines(a).size() == 3; }));

  // A late joiner reads the cached lines, even in quick succession.
  TestClient& c = Guest("c", "Urban");
  // These three are the cached events: a's first line, the spam and b's reply. The wait notice was
  // local and never reached the cache.
  ASSERT_TRUE(FramesUntil([&] { return Lines(c).size() == 3; }));
  EXPECT_EQ(Lines(c)[1], "[<color=orange>a</color>]: spam");

  // A non-master cannot wipe the cache; a new round's start does.
  b.With([](NetworkService& n) {
    // If this took effect, d below would join to an empty window instead of the three lines.
    return n.RaiseEvent(EventCodes::Chat, Value(), {ReceiverGroup::All, {}, EventCaching::RemoveFromRoomCache});
  });
  Frames(10);
  TestClient& d = Guest("d", "Urban");
  ASSERT_TRUE(FramesUntil([&] { return Lines(d).size() == 3; }));
  a.With([](NetworkService&) {
    // Starting play on the master clears the cached lines, so e, who joins after it, finds none.
    RoundTimer::Instance()->SyncStateChange(RoundState::Playing, true);
    return 0;
  });
  Frames(10);
  TestClient& e = Guest("e", "Urban");
  Frames(30);
  EXPECT_TRUE(Lines(e).empty());
}

TEST_F(Chat, TheWindowKeepsItsLastTenLines) {
  TestClient& a = Host("a", "Urban");
  for (int i = 0; i < 11; ++i)
    a.With([&](NetworkService& n) {
      return n.RaiseEvent(EventCodes::Chat, "line " + std::to_string(i),
                          {ReceiverGroup::All, {}, EventCaching::DoNotCache});
    });
  ASSERT_TRUE(FramesUntil([&] { return Lines(a).size() == 10 && Lines(a).back().ends_with("line 10"); }));
  EXPECT_TRUE(Lines(a).front().ends_with("line 1"));
  EXPECT_TRUE(OnChat(a, [](RoomChat& chat) { return chat.ChatText(); }).ends_with("line 10\n"));
}

}  // namespace
}  // namespace brimhold::testing
