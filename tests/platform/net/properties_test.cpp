/*
 * Checks how property writes travel between two clients in one room. Each test puts client a in a
 * new room and client b in the same one, writes through With, then steps with StepUntil until the
 * recorders show the updates. The recorders hold what the callbacks reported, and the tables under
 * net hold the resulting state, so the tests compare both.
 */
#include "net_test_support.h"

namespace brimhold::testing {
namespace {

class NetProperties : public NetFixture {
protected:
  // A room whose keys every member may write, not only the master client.
  static RoomOptions OpenKeys(std::vector<std::string> keys) {
    RoomOptions options;
    options.memberKeys = std::move(keys);
    return options;
  }
};

TEST_F(NetProperties, OwnWriteVisibleAtOnceAndEchoedToEveryone) {
  // Actor 1 is a, who made the room. The second half of the test has b write these two room keys,
  // so they must be open to members.
  TestClient& a = InNewRoom("a", "props", OpenKeys({"phase", "roundstarttime"}));
  TestClient& b = InRoom("b", "props");
  ASSERT_TRUE(StepUntil([&] { return a.net->PlayerList().size() == 2; }));

  PropertyTable change;
  change.Set("Kills", std::int32_t{3});
  a.With([&](NetworkService& n) { return n.SetPlayerProperties(change); });
  // Visible to the writer's own reads before any round trip.
  ASSERT_NE(a.net->LocalPlayer()->CustomProperties.Find("Kills"), nullptr);
  // The local table has changed already, but the callback waits until the update comes back, so
  // nothing is recorded before stepping.
  EXPECT_TRUE(a.recorder.playerUpdates.empty());

  ASSERT_TRUE(StepUntil([&] { return !a.recorder.playerUpdates.empty() && !b.recorder.playerUpdates.empty(); }));
  // Exactly one update each: the writer must not get a second callback for its early local change.
  // The first member is the actor whose properties changed, 1 on both sides.
  for (TestClient* c : {&a, &b}) {
    ASSERT_EQ(c->recorder.playerUpdates.size(), 1u);
    EXPECT_EQ(c->recorder.playerUpdates[0].first, 1);
    EXPECT_EQ(c->recorder.playerUpdates[0].second, change);
  }
  EXPECT_EQ(*b.net->FindPlayer(1)->CustomProperties.Find("Kills")->As<std::int32_t>(), 3);

  PropertyTable room;
  room.Set("phase", std::uint8_t{1});
  room.Set("roundstarttime", std::int32_t{1234});
  b.With([&](NetworkService& n) { return n.SetRoomProperties(room); });
  EXPECT_TRUE(b.net->Room()->CustomProperties.Contains("phase"));
  ASSERT_TRUE(StepUntil([&] { return a.recorder.roomUpdates.size() == 1 && b.recorder.roomUpdates.size() == 1; }));
  // Both keys arrive in one update, as they were written.
  EXPECT_EQ(a.recorder.roomUpdates[0], room);

  // A null value removes the key everywhere.
  PropertyTable removal;
  removal.Set("phase", Value());
  a.With([&](NetworkService& n) { return n.SetRoomProperties(removal); });
  ASSERT_TRUE(StepUntil([&] { return b.recorder.roomUpdates.size() == 2; }));
  EXPECT_FALSE(b.net->Room()->CustomProperties.Contains("phase"));
  // A write merges into the table, so the key it does not name stays.
  EXPECT_TRUE(b.net->Room()->CustomProperties.Contains("roundstarttime"));
}

TEST_F(NetProperties, TypedValuesSurvive) {
  TestClient& a = InNewRoom("a", "types");
  TestClient& b = InRoom("b", "types");
  PropertyTable nested;
  nested.Set(std::uint8_t{4}, "four");
  PropertyTable values;
  // 200 does not fit a signed byte: read as one it would come back as -56.
  values.Set("byte", std::uint8_t{200});
  values.Set("int", std::int32_t{-5});
  values.Set("float", 2.5f);
  values.Set("bool", true);
  values.Set("text", "héllo");
  values.Set("vec3", Vec3{1, 2, 3});
  values.Set("quat", Quat{0, 0, 0, 1});
  values.Set("ints", std::vector<std::int32_t>{1, 2});
  values.Set("texts", std::vector<std::string>{"x", "y"});
  values.Set("array", ValueArray{std::uint8_t{1}, 2.0f, "z"});
  values.Set("table", nested);
  values.Set(std::int32_t{2}, "int key");
  a.With([&](NetworkService& n) { return n.SetRoomProperties(values); });
  ASSERT_TRUE(StepUntil([&] { return !b.recorder.roomUpdates.empty(); }));
  EXPECT_EQ(b.recorder.roomUpdates[0], values);
  // The type must survive as well as the number, because readers ask for an exact type.
  EXPECT_TRUE(b.net->Room()->CustomProperties.Find("byte")->Is<std::uint8_t>());
  EXPECT_EQ(b.net->Room()->CustomProperties, values);
}

TEST_F(NetProperties, LastWriterInServerOrderWins) {
  TestClient& a = InNewRoom("a", "race", OpenKeys({"GameMode"}));
  TestClient& b = InRoom("b", "race");
  PropertyTable fromA, fromB;
  fromA.Set("GameMode", std::int32_t{1});
  fromB.Set("GameMode", std::int32_t{2});
  a.With([&](NetworkService& n) { return n.SetRoomProperties(fromA); });
  b.With([&](NetworkService& n) { return n.SetRoomProperties(fromB); });
  ASSERT_TRUE(StepUntil([&] { return a.recorder.roomUpdates.size() == 2 && b.recorder.roomUpdates.size() == 2; }));
  // Both see the same final value, the one the server applied last.
  EXPECT_EQ(a.net->Room()->CustomProperties, b.net->Room()->CustomProperties);
  // Which write wins is left open. What must hold is that both clients saw the two updates in the
  // same order, their own write included.
  EXPECT_EQ(a.recorder.roomUpdates, b.recorder.roomUpdates);
}

}  // namespace
}  // namespace brimhold::testing
