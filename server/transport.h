#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/config.h"
#include "server/metrics.h"
#include "server/outbox.h"

struct _ENetHost;
struct _ENetPeer;

namespace brimhold::server {

class ServerLogic;

// ENet peer slots the host is made with: maxPeers and a few spare, so that a peer over the
// limit can be told why it is refused. Every service pass sweeps them all.
std::size_t PeerSlots(const ServerConfig& config);

// The room server's ENet host: turns connections and datagrams into calls on ServerLogic,
// and the logic's sends into ENet packets (reliable on channel 0, unreliable sequenced on
// the stream channel).
class EnetTransport final : public Outbox {
public:
  explicit EnetTransport(const ServerConfig& config);
  ~EnetTransport() override;
  EnetTransport(const EnetTransport&) = delete;
  EnetTransport& operator=(const EnetTransport&) = delete;

  bool Listen(std::string* error);
  std::uint16_t Port() const { return port_; }

  // Sends what is queued, waits up to waitMs for traffic and hands the events of one receive
  // pass to logic; returns the number of events handled. Bounded so that a flood cannot
  // stall the caller's ticks. What the logic sends meanwhile leaves with the next call (or
  // Flush).
  int Service(ServerLogic& logic, std::uint32_t waitMs, std::uint32_t nowMs);
  // Sends what was queued since the last flush; every flush sweeps all of ENet's peer
  // slots, so one with nothing queued is skipped.
  void Flush();
  // Drops handshakes older than the config's handshake time-out.
  void ExpireHandshakes(std::uint32_t nowMs);
  // Tells every peer the server is going away.
  void DisconnectAll(protocol::DisconnectCause cause);

  // Reliable messages go to ENet at once; stream batches wait for SendStreams, so that a
  // tick's streams can leave in slices with incoming traffic handled in between.
  void Send(PeerId peer, std::uint8_t channel, std::vector<std::uint8_t> bytes) override;
  // Hands up to maxBatches waiting stream batches to ENet; true while more wait.
  bool SendStreams(std::size_t maxBatches);
  void Disconnect(PeerId peer, protocol::DisconnectCause cause) override;

  // Connection handshakes in progress.
  std::size_t HandshakeCount() const;
  // Datagrams and bytes through the socket so far, and each peer's reliable round trip.
  void AddTraffic(ServerMetrics& metrics);
  void SampleRoundTrips(Histogram& latency) const;

  std::uint64_t BytesSent() const { return bytesSent_; }
  std::uint64_t PacketsSent() const { return packetsSent_; }
  // Bytes sent to a peer and not yet acknowledged (or, unreliable, not yet sent).
  std::size_t QueuedBytes(PeerId peer) const;

  // What is queued for one peer; lives until its last packet is freed.
  struct SendQueue {
    std::size_t bytes = 0;
    bool open = true;  // the peer is still connected
  };

private:
  void Handle(ServerLogic& logic, const void* event, std::uint32_t nowMs);
  void DropPeer(PeerId peer, const std::string& why);
  void DropMarked(ServerLogic& logic, std::uint32_t nowMs);
  void CloseQueue(PeerId peer);
  void Queue(PeerId peer, std::uint8_t channel, const std::vector<std::uint8_t>& bytes);

  struct WaitingStream {
    PeerId peer;
    std::vector<std::uint8_t> bytes;
  };

  const ServerConfig& config_;
  _ENetHost* host_ = nullptr;
  std::uint16_t port_ = 0;
  std::unordered_map<PeerId, _ENetPeer*> peers_;
  std::unordered_map<PeerId, SendQueue*> queues_;
  std::vector<WaitingStream> streams_;  // in the order the logic sent them
  std::size_t nextStream_ = 0;
  std::vector<PeerId> toDrop_;                 // cut off at the next service
  std::vector<std::uint32_t> handshakeSince_;  // per peer slot: when its handshake was first seen
  PeerId nextPeer_ = 1;
  std::uint64_t bytesSent_ = 0;
  std::uint64_t packetsSent_ = 0;
  ServerMetrics traffic_;   // datagrams and bytes; ENet's own counters are 32 bits
  bool unflushed_ = false;  // queued commands not yet sent
};

}  // namespace brimhold::server
