#include "room_filler.h"

#include <gtest/gtest.h>

#include "apps/unreachable_bots.h"

namespace brimhold {
namespace {

protocol::RoomList Listed(std::uint8_t players, std::uint8_t most = 8, bool open = true) {
  protocol::RoomList list;
  list.rooms.push_back({"room-1", players, most, open, {}});
  return list;
}

// Each situation holds for a moment: two looks at the room, the time a room must stay
// over the number apart.
TEST(RoomFiller, TopsUpOneBotAtATimeAndYieldsToPeople) {
  RoomFiller filler(4, UnreachableBots());
  const struct {
    const char* what;
    protocol::RoomList listed;
    std::size_t bots;
  } steps[] = {{"a person opens a room", Listed(1), 2},
               {"full at four", Listed(1), 3},
               {"a second person comes", Listed(2), 2},
               {"a third", Listed(3), 1},
               {"two leave", Listed(1), 3},
               {"the room closes", Listed(1, 8, false), 2},
               {"nobody left", Listed(0), 0},
               {"the room is gone", protocol::RoomList{}, 0}};
  double now = 0;
  for (const auto& step : steps) {
    filler.Update(step.listed, now += 1);
    filler.Update(step.listed, now += RoomFiller::OverSeconds);
    EXPECT_EQ(filler.Bots(), step.bots) << step.what;
  }
}

TEST(RoomFiller, LeavesASlotFreeForAPerson) {
  RoomFiller filler(8, UnreachableBots());
  for (int i = 0; i < 6; ++i) filler.Update(Listed(1, 4), i);
  EXPECT_EQ(filler.Bots(), 2u);  // four places: the person, two bots and one free
}

TEST(RoomFiller, ABotLeavesOnlyOnceTheRoomStaysOver) {
  RoomFiller filler(3, UnreachableBots());
  filler.Update(Listed(1), 0);
  filler.Update(Listed(1), 0.1);
  ASSERT_EQ(filler.Bots(), 2u);
  filler.Update(Listed(2), 0.2);  // a person, or a bot the server counts before it knows
  filler.Update(Listed(2), 0.2 + RoomFiller::OverSeconds / 2);
  EXPECT_EQ(filler.Bots(), 2u);
  filler.Update(Listed(2), 0.2 + RoomFiller::OverSeconds);
  EXPECT_EQ(filler.Bots(), 1u);
}

TEST(BotPlayers, NicknamesSayTheyAreBots) {
  EXPECT_EQ(BotPlayers::Nickname(0), "[bot] Alder");
  EXPECT_EQ(BotPlayers::Nickname(1), "[bot] Birch");
  EXPECT_EQ(BotPlayers::Nickname(16), "[bot] Alder 2");
}

}  // namespace
}  // namespace brimhold
