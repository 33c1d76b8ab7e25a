#include "bot_pool.h"

#include <gtest/gtest.h>

#include "apps/unreachable_bots.h"

#include <chrono>
#include <thread>

namespace brimhold {
namespace {

protocol::RoomList Rooms(int count) {
  protocol::RoomList list;
  for (int i = 0; i < count; ++i) list.rooms.push_back({"room-" + std::to_string(i), 1, 8, true, {}});
  return list;
}

bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 5000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

// Five rooms that each want three bots, two workers, a cap of seven: seven bots, never more,
// and the places come back as rooms go.
TEST(BotPool, FillsRoomsOnItsWorkersUpToTheCap) {
  BotPool pool(4, UnreachableBots(), 2, 7);
  EXPECT_EQ(pool.Threads(), 2u);
  pool.SetRooms(Rooms(5));
  ASSERT_TRUE(WaitFor([&] { return pool.Bots() == 7; }));
  for (int i = 0; i < 50; ++i) {
    EXPECT_LE(pool.Bots(), 7u);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  pool.SetRooms(Rooms(1));
  EXPECT_TRUE(WaitFor([&] { return pool.Bots() == 3; }));
  pool.SetRooms({});
  EXPECT_TRUE(WaitFor([&] { return pool.Bots() == 0; }));
  pool.Stop();
  EXPECT_TRUE(WaitFor([&] { return pool.Stopped(); }));
}

}  // namespace
}  // namespace brimhold
