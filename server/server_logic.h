#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/net/protocol/messages.h"
#include "server/config.h"
#include "server/lobby.h"
#include "server/metrics.h"
#include "server/outbox.h"
#include "server/registry.h"
#include "server/room_guard.h"
#include "server/session.h"

namespace brimhold::server {

// The whole room server without sockets: sessions, lobbies per application and version,
// and the checks on every message. The transport feeds it connections, datagrams and
// ticks; tests feed it directly.
class ServerLogic {
public:
  // guards: makes each new room's game-rules guard; null, or the config's guard off: none.
  ServerLogic(const ServerConfig& config, Outbox& out, RoomGuardFactory* guards = nullptr);
  ~ServerLogic();

  // address: the peer's IP address, for the per-address limits.
  void OnConnect(PeerId peer, std::uint32_t nowMs, const std::string& address = {});
  void OnReceive(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes, std::uint32_t nowMs);
  void OnDisconnect(PeerId peer, std::uint32_t nowMs);
  void Tick(std::uint32_t nowMs);
  // Applies the registry's answers that arrived (also done by Tick).
  void PollRegistry(std::uint32_t nowMs);

  std::size_t SessionCount() const { return sessions_.size(); }
  std::size_t RoomCount() const { return usage_.rooms; }
  // Bytes the rooms hold in caches and property tables.
  std::size_t StoredBytes() const { return usage_.storedBytes; }
  std::uint64_t MalformedCount() const { return malformed_; }
  // Sessions in a room.
  std::size_t PlayerCount() const;
  // Fills the room logic's share of the metrics: players, rooms, peers, refusals, guard
  // findings, stream entries.
  void AddMetrics(ServerMetrics& metrics) const;
  // Takes no new rooms or joins from now on; the rooms that run play on.
  void Drain() { usage_.draining = true; }
  // A reloaded config; only its live keys differ from the running one.
  void ApplyConfig(const ServerConfig& config) { config_ = config; }
  // What the rooms' game-rules guards refused or corrected, by rule.
  const std::map<std::string, std::uint64_t>& GuardFindings() const { return usage_.guardFindings; }
  const ServerConfig& Config() const { return config_; }
  // The rooms the lobby of a game and version lists (open or not, with their player
  // counts); empty when nobody has used that lobby.
  protocol::RoomList ListedRooms(const std::string& appId, const std::string& gameVersion) const;
  // Shares the lobbies with other processes from now on; set before the first hello.
  void SetRegistry(RoomRegistry* registry) { registry_ = registry; }

private:
  template <class M, class F> void Handle(Session& s, std::span<const std::uint8_t> bytes, F&& handler);
  void Dispatch(Session& s, protocol::OpCode op, std::span<const std::uint8_t> bytes, std::uint32_t nowMs);
  void DispatchRoom(Session& s, protocol::OpCode op, std::span<const std::uint8_t> bytes, std::uint32_t nowMs);
  bool TakeToken(Session& s, std::uint32_t nowMs);
  bool TakeLobbyOp(Session& s, protocol::OpCode op, std::uint32_t nowMs);
  void Bad(Session& s, const std::string& why);
  void Close(Session& s, protocol::DisconnectCause cause);
  void Reply(Session& s, protocol::OpCode request, const Refusal& result);
  void OnHello(Session& s, const protocol::Hello& hello, std::uint32_t nowMs);
  void OnRejoin(Session& s, const protocol::RejoinRoom& request, std::uint32_t nowMs);
  void OnTicket(Session& s, const protocol::JoinWithTicket& request, std::uint32_t nowMs);
  void CountRefusedToken(Session& s, const Refusal& result);
  void OnStreams(Session& s, const protocol::StreamUpdate& update, std::size_t bytes, std::uint32_t nowMs);
  void OnCloseConnection(Session& s, std::int32_t actor, std::uint32_t nowMs);
  Lobby& LobbyFor(const std::string& appId, const std::string& gameVersion);

  ServerConfig config_;
  Outbox& out_;
  wire::DecodeLimits limits_;
  std::map<PeerId, std::unique_ptr<Session>> sessions_;
  std::map<std::string, std::unique_ptr<Lobby>> lobbies_;
  std::map<std::string, std::size_t> peersByAddress_;
  ServerUsage usage_;
  std::uint64_t malformed_ = 0;
  std::uint64_t serials_ = 0;
  RoomGuardFactory* guards_;
  RoomRegistry* registry_ = nullptr;
};

}  // namespace brimhold::server
