#pragma once

// A peer that speaks the room protocol by hand over an ENet host of its own: a hostile
// client (well-formed but malicious messages), or, listening, a stand-in server that sends
// a client what no real server would.

#include <enet/enet.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/enet_compression.h"
#include "platform/net/enet_init.h"
#include "platform/net/protocol/messages.h"

namespace brimhold::testing {

class RawPeer {
public:
  // A client of the server at port on loopback, sending from the local address from.
  static std::unique_ptr<RawPeer> Connect(std::uint16_t port, const char* from = "127.0.0.1") {
    EnsureEnetInitialised();
    ENetAddress local{};
    enet_address_set_host_ip(&local, from);
    auto peer = std::unique_ptr<RawPeer>(new RawPeer(enet_host_create(&local, 1, protocol::kChannelCount, 0, 0)));
    ENetAddress server{};
    enet_address_set_host_ip(&server, "127.0.0.1");
    server.port = port;
    peer->peer_ = enet_host_connect(peer->host_, &server, protocol::kChannelCount, 0);
    return peer;
  }
  // A stand-in server on a free loopback port, for one client.
  static std::unique_ptr<RawPeer> Listen() {
    EnsureEnetInitialised();
    ENetAddress local{};
    enet_address_set_host_ip(&local, "127.0.0.1");
    local.port = 0;
    auto peer = std::unique_ptr<RawPeer>(new RawPeer(enet_host_create(&local, 1, protocol::kChannelCount, 0, 0)));
    ENetAddress bound{};
    enet_socket_get_address(peer->host_->socket, &bound);
    peer->port_ = bound.port;
    return peer;
  }
  ~RawPeer() {
    if (host_) enet_host_destroy(host_);
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  std::uint16_t Port() const { return port_; }
  bool Connected() const { return connected_; }
  bool Disconnected() const { return disconnected_; }
  protocol::DisconnectCause Cause() const { return protocol::DisconnectCauseFromWire(cause_); }

  // Takes in what arrived; nothing arrives while a peer is not pumped (a frozen client).
  void Pump() {
    if (!host_) return;
    ENetEvent event;
    while (enet_host_service(host_, &event, 0) > 0) {
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
          connected_ = true;
          peer_ = event.peer;
          break;
        case ENET_EVENT_TYPE_DISCONNECT:
          disconnected_ = true;
          cause_ = event.data;
          break;
        case ENET_EVENT_TYPE_RECEIVE:
          received_.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
          enet_packet_destroy(event.packet);
          break;
        case ENET_EVENT_TYPE_NONE:
          break;
      }
    }
  }

  template <class M> void Send(const M& message) {
    SendBytes(protocol::EncodeMessage(message),
              M::kOp == protocol::OpCode::StreamUpdate || M::kOp == protocol::OpCode::StreamBatch);
  }
  void SendBytes(const std::vector<std::uint8_t>& bytes, bool stream = false) {
    if (!peer_) return;
    const std::uint8_t channel = stream ? protocol::kStreamChannel : protocol::kReliableChannel;
    enet_peer_send(peer_, channel,
                   enet_packet_create(bytes.data(), bytes.size(), stream ? 0 : ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host_);
  }

  template <class M> std::vector<M> All() const {
    std::vector<M> out;
    for (const auto& bytes : received_)
      if (!bytes.empty() && bytes[0] == static_cast<std::uint8_t>(M::kOp)) {
        M m;
        if (protocol::DecodeMessage(bytes, m)) out.push_back(std::move(m));
      }
    return out;
  }
  // The refusals of one request, in order.
  std::vector<protocol::OpFailed> Refusals(protocol::OpCode request) const {
    std::vector<protocol::OpFailed> out;
    for (auto& f : All<protocol::OpFailed>())
      if (f.request == request) out.push_back(f);
    return out;
  }
  void Forget() { received_.clear(); }

  // Goes without a goodbye: the other side hears nothing more.
  void Vanish() {
    if (peer_) enet_peer_reset(peer_);
    peer_ = nullptr;
  }

private:
  // It compresses its larger datagrams, so that reading compressed ones stays covered.
  explicit RawPeer(ENetHost* host) : host_(host) {
    if (host_) UseCompression(host_, 256);
  }

  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  std::uint16_t port_ = 0;
  bool connected_ = false, disconnected_ = false;
  std::uint32_t cause_ = 0;
  std::vector<std::vector<std::uint8_t>> received_;
};

}  // namespace brimhold::testing
