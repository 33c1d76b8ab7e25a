/*
 * Runs one ENet host with a single outgoing peer and turns ENet's events into Event values.
 * Connect only queues the handshake, so the caller must keep calling Poll, which both drives the
 * socket and reports the outcome. Send refuses data until the peer is connected. A new Connect, a
 * Drop or destruction tears the host down through DestroyHost, which keeps the byte totals running
 * across connections.
 */
#include "platform/net/client_transport.h"

#include <enet/enet.h>

#include "platform/net/enet_compression.h"
#include "platform/net/enet_init.h"
#include "platform/net/enet_loopback.h"
#include "platform/net/protocol/codes.h"

namespace brimhold {

namespace {
constexpr std::uint32_t kTimeoutMinMs = 3000;
constexpr std::uint32_t kTimeoutMaxMs = 10000;
// An unanswered connect fails after its resends at 0.5, 1.5 and 3.5 s rather than 15.5 s,
// so the game can try again and still give up within half a minute.
constexpr std::uint32_t kConnectTimeoutMs = 3000;
}  // namespace

ClientTransport::~ClientTransport() { DestroyHost(); }

void ClientTransport::DestroyHost() {
  if (!host_) return;
  // The counters go away with the host, so they are banked first: 1000 bytes sent here plus 200 on
  // the next host make BytesSent return 1200.
  sentBefore_ += host_->totalSentData;
  receivedBefore_ += host_->totalReceivedData;
  enet_host_destroy(host_);
  host_ = nullptr;
  peer_ = nullptr;
}

bool ClientTransport::Connect(const std::string& host, std::uint16_t port, std::string* error) {
  DestroyHost();
  if (!EnsureEnetInitialised()) {
    if (error) *error = "ENet could not be initialised";
    return false;
  }
  ENetAddress address{};
  // A numeric address is parsed first; only when that fails is the name resolved, which can block
  // on a lookup.
  if (enet_address_set_host_ip(&address, host.c_str()) != 0 && enet_address_set_host(&address, host.c_str()) != 0) {
    if (error) *error = "unknown host " + host;
    return false;
  }
  address.port = port;
  host_ = enet_host_create(nullptr, 1, protocol::kChannelCount, 0, 0);
  if (!host_) {
    if (error) *error = "cannot create a socket";
    return false;
  }
  UseCompression(host_, 0);
  peer_ = enet_host_connect(host_, &address, protocol::kChannelCount, 0);
  if (!peer_) {
    DestroyHost();
    if (error) *error = "cannot start the connection";
    return false;
  }
  // Zero keeps ENet's default limit. The short timeout covers only the handshake; Poll sets the
  // longer ones on connecting.
  enet_peer_timeout(peer_, 0, kConnectTimeoutMs, kConnectTimeoutMs);
  return true;
}

bool ClientTransport::Send(std::uint8_t channel, const std::vector<std::uint8_t>& bytes) {
  if (!peer_ || peer_->state != ENET_PEER_STATE_CONNECTED) return false;
  const enet_uint32 flags = channel == protocol::kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
  if (!packet) return false;
  // ENet takes ownership of the packet only when queueing succeeds, so a refused one must be
  // destroyed here.
  if (enet_peer_send(peer_, channel, packet) != 0) {
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

bool ClientTransport::Poll(Event& out) {
  if (!host_) return false;
  ENetEvent event;
  if (enet_host_service(host_, &event, 0) <= 0) return false;
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
      // Sent to the server too, which then keeps the streams it sends here.
      KeepStreamsOnLoopback(event.peer);
      enet_peer_timeout(event.peer, 0, kTimeoutMinMs, kTimeoutMaxMs);
      out = {Event::Type::Connected, 0, {}, 0};
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      out = {Event::Type::Received, event.channelID,
             std::vector<std::uint8_t>(event.packet->data, event.packet->data + event.packet->dataLength), 0};
      // The received packet belongs to this code; its bytes were copied into the event above, so
      // it can go.
      enet_packet_destroy(event.packet);
      break;
    case ENET_EVENT_TYPE_DISCONNECT:
      out = {Event::Type::Disconnected, 0, {}, event.data};
      // Active turns false at once, but the host stays until the next teardown, so its byte counts
      // remain readable.
      peer_ = nullptr;
      break;
    case ENET_EVENT_TYPE_NONE:
      return false;
  }
  return true;
}

void ClientTransport::Flush() {
  if (host_) enet_host_flush(host_);
}

void ClientTransport::Disconnect() {
  if (peer_) enet_peer_disconnect(peer_, 0);
}

void ClientTransport::Drop() {
  if (peer_) enet_peer_reset(peer_);
  DestroyHost();
}

std::uint64_t ClientTransport::BytesSent() const { return sentBefore_ + (host_ ? host_->totalSentData : 0); }
std::uint64_t ClientTransport::BytesReceived() const {
  return receivedBefore_ + (host_ ? host_->totalReceivedData : 0);
}

}  // namespace brimhold
