#include "server/transport.h"

#include <enet/enet.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <utility>

#include "platform/log/log.h"
#include "platform/net/enet_compression.h"
#include "platform/net/enet_init.h"
#include "platform/net/wire/codec.h"
#include "server/server_logic.h"

namespace brimhold::server {

namespace {
constexpr int kMaxEventsPerService = 20000;
constexpr std::size_t kMaxWaitingBytes = 4 * 1024 * 1024;
// The largest message a client decodes; the server never sends more in one.
const std::size_t kMaxDeliverableBytes = wire::DecodeLimits{}.maxTotalBytes;

// The limits of the host being serviced, for the intercept callback (one server per thread).
thread_local const ServerConfig* tServiced = nullptr;

bool InHandshake(const ENetPeer& peer) {
  return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT || peer.state == ENET_PEER_STATE_CONNECTION_PENDING ||
         peer.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

// Refuses a connect datagram from an address that has its share of handshakes running.
int InterceptConnects(ENetHost* host, ENetEvent*) {
  if (!tServiced || host->receivedDataLength < sizeof(enet_uint16)) return 0;
  enet_uint16 header = 0;
  std::copy_n(host->receivedData, sizeof header, reinterpret_cast<enet_uint8*>(&header));
  const enet_uint16 peerId =
      ENET_NET_TO_HOST_16(header) & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) return 0;  // traffic of a known peer
  std::size_t halfOpen = 0;
  for (ENetPeer* p = host->peers; p < host->peers + host->peerCount; ++p)
    if (InHandshake(*p) && p->address.host == host->receivedAddress.host) ++halfOpen;
  return halfOpen >= tServiced->maxHalfOpenPerAddress ? 1 : 0;
}

void OnPacketFreed(ENetPacket* packet) {
  auto* queue = static_cast<EnetTransport::SendQueue*>(packet->userData);
  if (!queue) return;
  queue->bytes -= packet->dataLength;
  if (!queue->open && queue->bytes == 0) delete queue;
}

std::string AddressText(const ENetAddress& address) {
  char text[64] = {};
  if (enet_address_get_host_ip(&address, text, sizeof text) != 0) return "?";
  return text;
}
}  // namespace

std::size_t PeerSlots(const ServerConfig& config) {
  return std::min<std::size_t>(config.maxPeers + 16, ENET_PROTOCOL_MAXIMUM_PEER_ID);
}

EnetTransport::EnetTransport(const ServerConfig& config) : config_(config) {}

EnetTransport::~EnetTransport() {
  // Destroying the host frees every packet; only then can the queues go.
  if (host_) enet_host_destroy(host_);
  for (auto& [id, queue] : queues_) delete queue;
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
  errno = 0;
  host_ = enet_host_create(&address, PeerSlots(config_), protocol::kChannelCount, 0, 0);
  if (!host_) {
    // The socket's bind sets errno; ENet only frees memory after it.
    const int reason = errno;
    if (error)
      *error = "cannot listen on " + config_.bindAddress + ":" + std::to_string(config_.port) + ": " +
               (reason ? std::strerror(reason) : "the network library refused");
    return false;
  }
  UseCompression(host_, config_.compressFromBytes);
  // ENet applies one packet limit both ways: what clients send is checked by the logic
  // against maxMessageBytes, what the server sends may be as big as a client reads.
  host_->maximumPacketSize = std::max(config_.maxMessageBytes, kMaxDeliverableBytes);
  host_->maximumWaitingData = kMaxWaitingBytes;
  host_->duplicatePeers = config_.maxPeersPerAddress;  // handshakes and connections together
  host_->intercept = InterceptConnects;
  handshakeSince_.assign(host_->peerCount, 0);
  ENetAddress bound{};
  enet_socket_get_address(host_->socket, &bound);
  port_ = bound.port;
  return true;
}

int EnetTransport::Service(ServerLogic& logic, std::uint32_t waitMs, std::uint32_t nowMs) {
  DropMarked(logic, nowMs);
  tServiced = &config_;
  ENetEvent event;
  int handled = 0;
  // One receive pass: enet_host_service sends what is queued, reads the socket and sweeps
  // every peer's slot twice; the events that pass read are drained with the cheaper
  // enet_host_check_events. What handling them queued leaves with the next pass's sends,
  // which come first in enet_host_service, so another pass or a flush here would only
  // sweep the slots again.
  int result = enet_host_service(host_, &event, waitMs);
  while (result > 0) {
    Handle(logic, &event, nowMs);
    if (++handled >= kMaxEventsPerService) break;
    result = enet_host_check_events(host_, &event);
  }
  tServiced = nullptr;
  DropMarked(logic, nowMs);
  // Events left undispatched would be handed out before the next pass sends anything.
  if (result > 0) Flush();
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
      queues_[id] = new SendQueue();
      logic.OnConnect(id, nowMs, AddressText(event.peer->address));
      break;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
      const auto id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(event.peer->data));
      logic.OnReceive(id, event.channelID, std::span<const std::uint8_t>(event.packet->data, event.packet->dataLength),
                      nowMs);
      enet_packet_destroy(event.packet);
      break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
      const auto id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(event.peer->data));
      event.peer->data = nullptr;
      if (peers_.erase(id)) {
        CloseQueue(id);
        logic.OnDisconnect(id, nowMs);
      }
      break;
    }
    case ENET_EVENT_TYPE_NONE:
      break;
  }
}

void EnetTransport::CloseQueue(PeerId peer) {
  const auto found = queues_.find(peer);
  if (found == queues_.end()) return;
  found->second->open = false;
  if (found->second->bytes == 0) delete found->second;
  queues_.erase(found);
}

void EnetTransport::DropPeer(PeerId peer, const std::string& why) {
  if (std::find(toDrop_.begin(), toDrop_.end(), peer) != toDrop_.end()) return;
  LogWarning("peer " + std::to_string(peer) + " disconnected: " + why);
  toDrop_.push_back(peer);
}

// A peer that cannot be sent to goes at once: a polite disconnect would queue behind the
// data it does not take.
void EnetTransport::DropMarked(ServerLogic& logic, std::uint32_t nowMs) {
  for (PeerId id : std::exchange(toDrop_, {})) {
    const auto found = peers_.find(id);
    if (found == peers_.end()) continue;
    ENetPeer* peer = found->second;
    peers_.erase(found);
    peer->data = nullptr;
    enet_peer_disconnect_now(peer, static_cast<enet_uint32>(protocol::DisconnectCause::ServerTimeout));
    CloseQueue(id);
    logic.OnDisconnect(id, nowMs);
  }
}

void EnetTransport::ExpireHandshakes(std::uint32_t nowMs) {
  if (!host_) return;
  for (std::size_t i = 0; i < host_->peerCount; ++i) {
    ENetPeer& peer = host_->peers[i];
    if (!InHandshake(peer)) {
      handshakeSince_[i] = 0;
      continue;
    }
    if (handshakeSince_[i] == 0)
      handshakeSince_[i] = nowMs | 1;  // 0 means "none"
    else if (nowMs - handshakeSince_[i] >= config_.handshakeTimeoutMs) {
      enet_peer_reset(&peer);
      handshakeSince_[i] = 0;
    }
  }
}

void EnetTransport::Flush() {
  if (host_ && std::exchange(unflushed_, false)) enet_host_flush(host_);
}

std::size_t EnetTransport::QueuedBytes(PeerId peer) const {
  const auto found = queues_.find(peer);
  return found == queues_.end() ? 0 : found->second->bytes;
}

void EnetTransport::Send(PeerId peer, std::uint8_t channel, std::vector<std::uint8_t> bytes) {
  if (channel == protocol::kStreamChannel) {
    streams_.push_back({peer, std::move(bytes)});
    return;
  }
  Queue(peer, channel, bytes);
}

bool EnetTransport::SendStreams(std::size_t maxBatches) {
  const std::size_t end = std::min(streams_.size(), nextStream_ + maxBatches);
  for (; nextStream_ < end; ++nextStream_)
    Queue(streams_[nextStream_].peer, protocol::kStreamChannel, streams_[nextStream_].bytes);
  if (nextStream_ < streams_.size()) return true;
  streams_.clear();
  nextStream_ = 0;
  return false;
}

void EnetTransport::Queue(PeerId peer, std::uint8_t channel, const std::vector<std::uint8_t>& bytes) {
  const auto found = peers_.find(peer);
  if (found == peers_.end() || found->second->state != ENET_PEER_STATE_CONNECTED) return;  // going
  const bool reliable = channel == protocol::kReliableChannel;
  if (reliable && bytes.size() > kMaxDeliverableBytes)
    return DropPeer(peer, "a " + std::to_string(bytes.size()) + "-byte message is over what a client reads");
  SendQueue* queue = queues_.at(peer);
  if (queue->bytes + bytes.size() > config_.maxSendQueueBytes)
    return DropPeer(peer, "it does not take its messages (send queue full)");
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return DropPeer(peer, "out of memory for a message");
  if (enet_peer_send(found->second, channel, packet) != 0) {
    enet_packet_destroy(packet);
    return DropPeer(peer, "a message could not be queued");
  }
  packet->userData = queue;
  packet->freeCallback = OnPacketFreed;
  unflushed_ = true;
  queue->bytes += bytes.size();
  bytesSent_ += bytes.size();
  ++packetsSent_;
}

void EnetTransport::Disconnect(PeerId peer, protocol::DisconnectCause cause) {
  const auto found = peers_.find(peer);
  if (found == peers_.end()) return;
  enet_peer_disconnect(found->second, static_cast<enet_uint32>(cause));
  unflushed_ = true;
}

void EnetTransport::DisconnectAll(protocol::DisconnectCause cause) {
  for (auto& [id, peer] : peers_) enet_peer_disconnect(peer, static_cast<enet_uint32>(cause));
  unflushed_ = true;
  Flush();
}

std::size_t EnetTransport::HandshakeCount() const {
  if (!host_) return 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < host_->peerCount; ++i) count += InHandshake(host_->peers[i]) ? 1 : 0;
  return count;
}

void EnetTransport::AddTraffic(ServerMetrics& metrics) {
  if (host_) {
    traffic_.datagramsIn += std::exchange(host_->totalReceivedPackets, 0);
    traffic_.datagramsOut += std::exchange(host_->totalSentPackets, 0);
    traffic_.bytesIn += std::exchange(host_->totalReceivedData, 0);
    traffic_.bytesOut += std::exchange(host_->totalSentData, 0);
  }
  metrics.datagramsIn = traffic_.datagramsIn;
  metrics.datagramsOut = traffic_.datagramsOut;
  metrics.bytesIn = traffic_.bytesIn;
  metrics.bytesOut = traffic_.bytesOut;
}

void EnetTransport::SampleRoundTrips(Histogram& latency) const {
  for (const auto& [id, peer] : peers_) latency.Observe(static_cast<double>(peer->roundTripTime) / 1000.0);
}

}  // namespace brimhold::server
