// One address cannot take the server with connection attempts.

#include "server/hostile_fixture.h"

namespace brimhold::testing {
namespace {

class HostileConnections : public HostileFixture {};

// Connect datagrams from one socket of another loopback address, never completed.
ENetHost* Flood(std::uint16_t port, std::size_t attempts) {
  ENetAddress local{};
  enet_address_set_host_ip(&local, "127.0.0.2");
  ENetHost* host = enet_host_create(&local, attempts, protocol::kChannelCount, 0, 0);
  if (!host) return nullptr;
  ENetAddress server{};
  enet_address_set_host_ip(&server, "127.0.0.1");
  server.port = port;
  for (std::size_t i = 0; i < attempts; ++i) enet_host_connect(host, &server, protocol::kChannelCount, 0);
  enet_host_flush(host);  // sent, and never serviced: every handshake stays half-open
  return host;
}

TEST_F(HostileConnections, AConnectFloodFromOneAddressLeavesRoomForOthers) {
  TestClient& a = InNewRoom("a", "open");
  ENetHost* flood = Flood(server_->Port(), 2100);
  ASSERT_NE(flood, nullptr);
  // Players from other addresses still get in at once.
  TestClient& b = InRoom("b", "open");
  EXPECT_TRUE(b.net->InRoom());
  ExpectTalking(a, b);
  enet_host_flush(flood);
  TestClient& c = InRoom("c", "open");
  EXPECT_TRUE(c.net->InRoom());
  enet_host_destroy(flood);
}

TEST_F(HostileConnections, ConnectionsPerAddressAreCapped) {
  server::ServerConfig config = TestConfig();
  config.maxPeersPerAddress = 3;
  server_.reset();
  StartServer(config);
  std::vector<std::unique_ptr<RawPeer>> peers;
  for (int i = 0; i < 6; ++i) peers.push_back(RawPeer::Connect(server_->Port(), "127.0.0.3"));
  auto settled = [&] {
    std::size_t decided = 0;
    for (auto& p : peers) {
      p->Pump();
      decided += p->Connected() ? 1 : 0;
    }
    return decided >= 3;
  };
  ASSERT_TRUE(Until(settled));
  Pause(100);
  std::size_t connected = 0;
  for (auto& p : peers) {
    p->Pump();
    connected += p->Connected() && !p->Disconnected() ? 1 : 0;
  }
  EXPECT_EQ(connected, 3u);
  TestClient& a = InNewRoom("a", "still");  // from 127.0.0.1
  EXPECT_TRUE(a.net->InRoom());
}

}  // namespace
}  // namespace brimhold::testing
