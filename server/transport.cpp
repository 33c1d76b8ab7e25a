#include "server/transport.h"

#include <enet/enet.h>

#include <span>

#include "platform/log/log.h"
#include "platform/net/enet_compression.h"
#include "platform/net/enet_init.h"
#include "server/server_logic.h"

namespace brimhold::server {

namespace {
constexpr int kMaxEventsPerService = 20000;
constexpr std::size_t kMaxWaitingBytes = 4 * 1024 * 1024;
}  // namespace

EnetTransport::EnetTransport(const ServerConfig& config) : config_(config) {}

EnetTransport::~EnetTransport() {
  if (host_) enet_host_destroy(host_);
}

bool EnetTransport::Listen(std::string* error) {
  if (!EnsureEnetInitialised()) {
    if (error) *error = "ENet could not be initialised";
    return false;
  }
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, config_.bindAddress.c_str()) != 0) {
    if (error) *error = "bad bind address " + config_.bindAddress;
    return false;
  }
  address.port = config_.port;
  // A few spare slots so that a peer over the limit can be told why it is refused.
  host_ = enet_host_create(&address, std::min<std::size_t>(config_.maxPeers + 16, ENET_PROTOCOL_MAXIMUM_PEER_ID),
                           protocol::kChannelCount, 0, 0);
  if (!host_) {
    if (error) *error = "cannot listen on port " + std::to_string(config_.port);
    return false;
  }
  UseCompression(host_, true);
  host_->maximumPacketSize = config_.maxMessageBytes;
  host_->maximumWaitingData = kMaxWaitingBytes;
  ENetAddress bound{};
  enet_socket_get_address(host_->socket, &bound);
  port_ = bound.port;
  return true;
}

int EnetTransport::Service(ServerLogic& logic, std::uint32_t waitMs, std::uint32_t nowMs) {
  ENetEvent event;
  int handled = 0;
  // enet_host_service sweeps every peer; events already received are drained with the
  // cheaper enet_host_check_events first.
  int result = enet_host_service(host_, &event, waitMs);
  while (result > 0) {
    Handle(logic, &event, nowMs);
    if (++handled >= kMaxEventsPerService) break;
    result = enet_host_check_events(host_, &event);
    if (result == 0) result = enet_host_service(host_, &event, 0);
  }
  Flush();
  return handled;
}

void EnetTransport::Handle(ServerLogic& logic, const void* raw, std::uint32_t nowMs) {
  const ENetEvent& event = *static_cast<const ENetEvent*>(raw);
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      const PeerId id = nextPeer_++;
      event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
      enet_peer_timeout(event.peer, 0, config_.peerTimeoutMs / 2, config_.peerTimeoutMs);
      peers_[id] = event.peer;
      logic.OnConnect(id, nowMs);
      break;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
      const auto id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(event.peer->data));
      logic.OnReceive(id, event.channelID,
                      std::span<const std::uint8_t>(event.packet->data, event.packet->dataLength), nowMs);
      enet_packet_destroy(event.packet);
      break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
      const auto id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(event.peer->data));
      event.peer->data = nullptr;
      if (peers_.erase(id)) logic.OnDisconnect(id, nowMs);
      break;
    }
    case ENET_EVENT_TYPE_NONE: break;
  }
}

void EnetTransport::Flush() {
  if (host_) enet_host_flush(host_);
}

void EnetTransport::Send(PeerId peer, std::uint8_t channel, std::vector<std::uint8_t> bytes) {
  const auto found = peers_.find(peer);
  if (found == peers_.end()) return;
  const enet_uint32 flags = channel == protocol::kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
  if (!packet) return;
  if (enet_peer_send(found->second, channel, packet) != 0) {
    enet_packet_destroy(packet);
    return;
  }
  bytesSent_ += bytes.size();
  ++packetsSent_;
}

void EnetTransport::Disconnect(PeerId peer, protocol::DisconnectCause cause) {
  const auto found = peers_.find(peer);
  if (found == peers_.end()) return;
  enet_peer_disconnect(found->second, static_cast<enet_uint32>(cause));
}

void EnetTransport::DisconnectAll(protocol::DisconnectCause cause) {
  for (auto& [id, peer] : peers_) enet_peer_disconnect(peer, static_cast<enet_uint32>(cause));
  Flush();
}

}  // namespace brimhold::server
