// Each member has an equal share of the room's cached events (of those in the room): one
// member filling its share leaves the others theirs, and it is freed when it leaves for good.

#include "server/hostile_fixture.h"

namespace brimhold::testing {
namespace {

class CacheShare : public HostileFixture {};

TEST_F(CacheShare, OneMemberFillsOnlyItsOwnShareOfTheRoomCache) {
  TestClient& host = InNewRoom("host", "room");
  RawPeer& evil = HostileIn("room", "evil");  // two members: 500 cached events each
  for (int i = 0; i < 510; ++i)
    evil.Send(protocol::RaiseEvent{
        7, Value(std::uint8_t{1}), protocol::ReceiverGroup::Others, {}, protocol::CacheOp::AddToRoomCache});
  EXPECT_EQ(RefusalsOf(evil, protocol::OpCode::RaiseEvent, 10).size(), 10u);
  host.With([](NetworkService& n) {
    return n.RaiseEvent(3, Value("hello"), RaiseEventOptions{ReceiverGroup::All, {}, EventCaching::AddToRoomCache});
  });
  Pause();
  EXPECT_EQ(host.recorder.lastFailure, ErrorCode::Ok) << "the host's chat still finds room";

  const auto cachedFor = [&](const std::string& name) {
    TestClient& late = InRoom(name, "room");
    Pause();
    return late.recorder.events.size();
  };
  EXPECT_EQ(cachedFor("late"), 501u);
  evil.Send(protocol::LeaveRoom{false});
  Pause();
  EXPECT_EQ(cachedFor("later"), 1u) << "its share freed once it left for good";
}

}  // namespace
}  // namespace brimhold::testing
