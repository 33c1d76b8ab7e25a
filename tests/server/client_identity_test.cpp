// A client checks what a server tells it: a stand-in server sends what no real one would.

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/net/net_test_support.h"
#include "server/raw_peer.h"

namespace brimhold::testing {
namespace {

// The test plays the server by hand: SetUp walks the client into the lobby, and each test then
// sends messages of its own making.
class ClientIdentity : public ::testing::Test {
protected:
  void SetUp() override {
    fake_ = RawPeer::Listen();
    client_ = std::make_unique<TestClient>("c", clock_);
    ServerSettings settings;
    settings.AppId = "brimhold-test";
    settings.Host = "127.0.0.1";
    settings.Port = fake_->Port();
    client_->With([&](NetworkService& n) { return n.ConnectUsingSettings(settings); });
    // The greeting is awaited before it is answered, as the two messages below are replies to it.
    ASSERT_TRUE(Until([&] { return !fake_->All<protocol::Hello>().empty(); }));
    fake_->Send(protocol::Welcome{1000, "eu"});
    fake_->Send(protocol::LobbyJoined{});
    ASSERT_TRUE(Until([&] { return client_->net->InLobby(); }));
  }

  // Runs both ends in turn until the condition holds. A step moves the clock by 0.02, so the
  // default 3000 steps are 60 seconds of it but little more than 3 real ones, as the sleep is a
  // millisecond. That sleep gives the packets real time to cross.
  bool Until(const std::function<bool()>& done, int maxSteps = 3000) {
    for (int i = 0; i < maxSteps; ++i) {
      fake_->Pump();
      if (done()) return true;
      clock_ += 0.02;
      client_->With([](NetworkService& n) {
        n.Service();
        return 0;
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last step may have brought the answer after its own check, so the condition is asked
    // once more.
    return done();
  }
  // Lets what was sent arrive and be handled.
  void Settle() {
    // Waits for two pings more than there were: from 3 it waits for 5. The first new one may have
    // left before the client read the message, the second shows that it has gone on since.
    const std::size_t pings = fake_->All<protocol::Ping>().size();
    Until([&] { return fake_->All<protocol::Ping>().size() > pings + 1; });
  }

  static protocol::JoinedRoom Joined(std::int32_t actor, std::int32_t master) {
    protocol::JoinedRoom joined;
    joined.name = "r";
    joined.actor = actor;
    joined.masterActor = master;
    // Actor 1 is a member in each reply, next to the actor given. A master other than these two is
    // therefore nobody in the room.
    joined.members = {{1, "master", "m", {}, true}, {actor, "c", "c", {}, true}};
    return joined;
  }

  double clock_ = 100.0;
  std::unique_ptr<RawPeer> fake_;
  std::unique_ptr<TestClient> client_;
};

TEST_F(ClientIdentity, AJoinedRoomNobodyAskedForOrWithBadActorsIsRefused) {
  ContextScope scope(client_->context);
  LogCapture log;
  fake_->Send(Joined(-1, 1));  // spontaneous, and a negative actor
  Settle();
  EXPECT_FALSE(client_->net->InRoom());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignored a joined-room message the client did not ask for"));

  // The first three have a bad actor, the last two a master who is not a member. Actor 777 is
  // refused even though Joined lists it.
  const std::vector<std::pair<std::int32_t, std::int32_t>> bad = {{-1, 1}, {0, 1}, {777, 1}, {2, -5}, {2, 9}};
  for (const auto& [actor, master] : bad) {
    // Cleared so that the failure awaited below is this round's and not the one before.
    client_->recorder.log.clear();
    client_->With([](NetworkService& n) { return n.JoinRoom("r"); });
    ASSERT_TRUE(Until([&] { return fake_->All<protocol::JoinRoom>().size() > 0; }));
    fake_->Send(Joined(actor, master));
    ASSERT_TRUE(Until([&] { return client_->recorder.Saw("JoinRoomFailed"); })) << actor << " " << master;
    EXPECT_FALSE(client_->net->InRoom());
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused a joined-room message"));
  client_->With([](NetworkService& n) { return n.JoinRoom("r"); });
  // The condition never holds, so this simply runs five steps and lets the request go out.
  Until([&] { return false; }, 5);
  // The refusals leave nothing behind: a proper reply to a new request is still taken.
  fake_->Send(Joined(2, 1));
  ASSERT_TRUE(Until([&] { return client_->net->InRoom(); }));
  EXPECT_EQ(client_->net->LocalActorNumber(), 2);
}

TEST_F(ClientIdentity, RoomWritesFromANonMasterAndStrangeMembersAreIgnored) {
  ContextScope scope(client_->context);
  LogCapture log;
  client_->With([](NetworkService& n) { return n.JoinRoom("r"); });
  ASSERT_TRUE(Until([&] { return !fake_->All<protocol::JoinRoom>().empty(); }));
  fake_->Send(Joined(2, 1));
  ASSERT_TRUE(Until([&] { return client_->net->InRoom(); }));

  PropertyTable mode;
  mode.Set("GameMode", std::int32_t{99});
  fake_->Send(protocol::PropertiesChanged{protocol::kRoomActor, mode, 2});  // from a non-master
  fake_->Send(protocol::PlayerJoined{{-4, "ghost", "g", {}, true}});
  // Nobody in the room is actor 42, so actor 1 has to stay master.
  fake_->Send(protocol::MasterChanged{42});
  // Nothing visible happens when a message is ignored, so the checks must wait until all three
  // have been handled.
  Settle();
  EXPECT_FALSE(client_->net->Room()->CustomProperties.Contains("GameMode"));
  EXPECT_TRUE(client_->recorder.roomUpdates.empty());
  EXPECT_EQ(client_->net->PlayerList().size(), 2u);
  EXPECT_TRUE(client_->net->FindPlayer(1)->IsMasterClient);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not the master client"));

  // The same kind of message from actor 1 gets through, which shows that the sender was the reason
  // for the silence before.
  mode.Set("GameMode", std::int32_t{2});
  fake_->Send(protocol::PropertiesChanged{protocol::kRoomActor, mode, 1});
  ASSERT_TRUE(Until([&] { return client_->recorder.roomUpdates.size() == 1; }));
}

}  // namespace
}  // namespace brimhold::testing
