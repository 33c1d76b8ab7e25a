#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/net_object.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match_fixture.h"
#include "menu/room_defaults.h"
#include "net/network_player.h"
#include "shop/deploy_menu.h"

namespace brimhold::testing {
namespace {

// Two clients that start as a player would: the first finds no room and makes one up (name
// and map drawn at random), the second joins it; then both deploy (spawn point and offset
// drawn at random).
class SeededClients : public MatchFixture {
protected:
  struct Run {
    std::vector<std::string> roomNames;  // one per client: the same room
    std::string map;
    std::vector<Vec3> spawns;
    bool operator==(const Run&) const = default;
  };

  Run PlayOnce() {
    Run run;
    for (const char* name : {"a", "b"}) {
      TestClient& c = Player(name);
      c.With([](NetworkService& n) {
        return n.JoinOrCreateRoom({}, RandomRoomID(), RandomFreeForAllRoom(n.ServerTimestamp()));
      });
      EXPECT_TRUE(FramesUntil([&] { return InMatch(c); })) << name;
    }
    for (auto& c : clients_) {
      Seconds(2.5);  // the deploy menu opens two seconds into the match
      c->With([](NetworkService&) {
        DeployMenu::Instance()->Deploy();
        return 0;
      });
      EXPECT_TRUE(FramesUntil(
          [&] { return c->With([](NetworkService&) { return NetworkPlayer::LocalPlayer() != nullptr; }); }));
      c->With([&](NetworkService& n) {
        run.roomNames.push_back(n.Room()->Name);
        run.map = MapOf();
        run.spawns.push_back(NetworkPlayer::LocalPlayer()->GetComponent<NetObject>()->View()->Position());
        return 0;
      });
    }
    return run;
  }

  // Back to no clients and a fresh server, as at the start of a test.
  void Restart() {
    clients_.clear();
    clocks_.clear();
    server_.reset();
    StartServer();
  }

  static std::string MapOf() {
    const Value scene = RoomExtensions::GetProperty(PropertyKeys::SceneNameKey);
    const std::string* map = scene.As<std::string>();
    return map ? *map : "";
  }
  bool InMatch(TestClient& c) {
    return c.With([&](NetworkService& n) { return n.InRoom() && !MapOf().empty(); }) &&
           MatchFixture::InMatch(c, c.With([](NetworkService&) { return MapOf(); }));
  }
};

TEST_F(SeededClients, TheSameSeedsChooseTheSameRoomNameMapAndSpawnsOnEveryRun) {
  const Run first = PlayOnce();
  ASSERT_EQ(first.spawns.size(), 2u);
  EXPECT_EQ(first.roomNames[0].size(), 6u);
  EXPECT_EQ(first.roomNames[1], first.roomNames[0]);
  Restart();
  const Run again = PlayOnce();
  EXPECT_EQ(again, first) << first.roomNames[0] << " then " << again.roomNames[0];
  // And the draws are the seeds' own: other seeds choose otherwise.
  Restart();
  seed_ = 1000;
  const Run other = PlayOnce();
  EXPECT_NE(other.roomNames, first.roomNames);
  EXPECT_NE(other.spawns, first.spawns);
}

}  // namespace
}  // namespace brimhold::testing
