// Garbage from the network leaves the server serving its rooms.

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

#include "platform/net/enet_init.h"
#include "platform/net/net_test_support.h"

namespace brimhold::testing {
namespace {

// Each test puts two clients in a room, throws bad input at the server, and then proves through
// ordinary room traffic that the server survived it.
class ServerRobustness : public NetFixture {
protected:
  // Two players in a room who can still talk to each other.
  void ExpectRoomStillServes(TestClient& a, TestClient& b, std::int32_t marker) {
    // DoNotCache keeps the marker out of the room's cache, so one check leaves nothing behind for
    // a later one.
    a.With([&](NetworkService& n) {
      return n.RaiseEvent(4, marker, RaiseEventOptions{ReceiverGroup::Others, {}, EventCaching::DoNotCache});
    });
    // Only the newest event is compared, so a caller needs a marker that the receiver has not just
    // seen; an old one would pass at once.
    ASSERT_TRUE(
        StepUntil([&] { return !b.recorder.events.empty() && b.recorder.events.back().payload == Value(marker); }));
  }
};

TEST_F(ServerRobustness, RawUdpGarbageIsIgnored) {
  TestClient& a = InNewRoom("a", "safe");
  TestClient& b = InRoom("b", "safe");

  // A plain UDP socket reaches the server's port without any ENet handshake, so these bytes belong
  // to no connected peer.
  const int sock = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(server_->Port());
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::mt19937 random(7);
  // The fixed cases cover an empty datagram, tiny ones, and one of 60000 bytes, close to the UDP
  // limit. The fixed seed repeats the random ones on every run.
  std::vector<std::vector<std::uint8_t>> datagrams = {{}, {0}, {0xFF, 0xFF}, std::vector<std::uint8_t>(60000, 0xAB)};
  for (int i = 0; i < 200; ++i) {
    std::vector<std::uint8_t> d(random() % 1400);
    for (auto& byte : d) byte = static_cast<std::uint8_t>(random());
    datagrams.push_back(std::move(d));
  }
  for (const auto& d : datagrams)
    ::sendto(sock, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  ::close(sock);

  ExpectRoomStillServes(a, b, 1);
  ExpectRoomStillServes(b, a, 2);
}

TEST_F(ServerRobustness, EnetPeerSendingGarbageIsCutOff) {
  TestClient& a = InNewRoom("a", "safe");
  TestClient& b = InRoom("b", "safe");

  ASSERT_TRUE(EnsureEnetInitialised());
  ENetHost* host = enet_host_create(nullptr, 1, 2, 0, 0);
  ASSERT_NE(host, nullptr);
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = server_->Port();
  ENetPeer* peer = enet_host_connect(host, &address, 2, 0);
  ENetEvent event;
  bool connected = false, disconnected = false;
  std::uint32_t cause = 0;
  // With a timeout of 0 this drains what is waiting and never blocks. Received packets belong to
  // the caller and must be destroyed here.
  auto pump = [&] {
    while (enet_host_service(host, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        disconnected = true;
        cause = event.data;
      }
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
  };
  ASSERT_TRUE(StepUntil([&] {
    pump();
    return connected;
  }));

  std::mt19937 random(11);
  const std::vector<std::uint8_t> truncatedHello = {static_cast<std::uint8_t>(protocol::OpCode::Hello), 1};
  // Even rounds send the cut-short Hello on channel 0, odd rounds send 1 to 300 random bytes on
  // channel 1. The loop ends early once the server hangs up.
  for (int i = 0; i < 40 && !disconnected; ++i) {
    std::vector<std::uint8_t> bytes = truncatedHello;
    if (i % 2) {
      bytes.resize(1 + random() % 300);
      for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    }
    // ENet copies the bytes into the packet, so the vector may go out of scope each round.
    enet_peer_send(peer, static_cast<std::uint8_t>(i % 2),
                   enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host);
    Step();
    pump();
  }
  ASSERT_TRUE(StepUntil([&] {
    pump();
    return disconnected;
  }));
  EXPECT_EQ(protocol::DisconnectCauseFromWire(cause), protocol::DisconnectCause::InvalidData);
  enet_host_destroy(host);

  ExpectRoomStillServes(a, b, 3);
}

TEST_F(ServerRobustness, OversizedMessageIsRefused) {
  TestClient& a = InNewRoom("a", "big");
  TestClient& b = InRoom("b", "big");
  // Over the server's message limit: never relayed; the sender stays connected.
  a.With([](NetworkService& n) {
    return n.RaiseEvent(4, std::string(100000, 'x'),
                        RaiseEventOptions{ReceiverGroup::Others, {}, EventCaching::DoNotCache});
  });
  // An event that must not arrive gives nothing to wait for, so the test lets time pass before it
  // looks.
  Settle(30);
  EXPECT_TRUE(b.recorder.events.empty());
  ExpectRoomStillServes(a, b, 4);
}

}  // namespace
}  // namespace brimhold::testing
