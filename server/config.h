#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/protocol/codes.h"

namespace brimhold::server {

// What the room does with what the game-rules guard finds (when a guard is installed).
enum class GuardMode : std::uint8_t {
  Off,      // no guard is asked
  Report,   // findings are logged and counted; everything is relayed as sent
  Enforce,  // refused messages are dropped, corrected ones relayed corrected, and a peer
            // past the strike limit is disconnected
};

struct ServerConfig {
  std::uint16_t port = 5055;  // 0: any free port
  std::string region = "eu";
  std::string bindAddress = "127.0.0.1";
  // Shares the lobby with other processes through a Redis registry (redis://HOST:PORT[/DB],
  // rediss:// for TLS; one node of a cluster will do); empty: this process alone.
  std::string registry;
  // A file whose first line is the registry's password (kept out of command lines and logs);
  // empty: none.
  std::string registryPasswordFile;
  // The certificates a rediss:// registry is checked against; empty: the system's store.
  std::string registryCaFile;
  // HOST:PORT at which clients of the other processes reach this one; empty: the bind
  // address and the bound port.
  std::string publicAddress;
  // How long what this process published lives without renewal: a dead process's rooms
  // leave the shared list within it. Renewed five times as often.
  std::uint32_t registryExpiryMs = 5000;

  std::size_t maxPeers = 2048;
  std::size_t maxRooms = 1000;
  std::uint8_t maxPlayersPerRoom = 64;  // also the size of a room asked with 0
  std::size_t maxMessageBytes = protocol::kMaxMessageBytes;
  std::uint32_t maxMessagesPerSecond = 300;  // per peer, burst of twice that
  std::uint32_t malformedLimit = 20;         // bad messages before a peer is cut off
  std::size_t maxCachedEventsPerRoom = 1000;
  std::size_t maxObjectsPerActor = 64;
  std::size_t maxPropertiesPerTable = 256;
  std::int32_t maxPlayerTtlMs = 5 * 60 * 1000;  // a room cannot ask for more
  std::uint32_t tickMs = 50;                    // stream aggregation and room-list pushes
  std::size_t streamDatagramBytes = 1200;       // keep stream datagrams under the MTU
  std::size_t compressFromBytes = 0;            // datagrams ENet's range coder takes; 0: none
  std::uint32_t peerTimeoutMs = 10000;          // silence before a peer counts as lost

  // Who may take how much: one address or peer cannot take the server.
  std::size_t maxPeersPerAddress = 64;      // connected peers of one IP address
  std::size_t maxHalfOpenPerAddress = 8;    // handshakes in progress from one address
  std::uint32_t handshakeTimeoutMs = 3000;  // a handshake not finished by then is dropped
  std::size_t maxRoomsPerPeer = 4;          // rooms a peer created that still exist
  std::size_t maxRoomsPerAddress = 32;
  std::uint32_t maxLobbyOpsPerSecond = 10;            // create, join, rejoin, friends; burst of twice
  std::uint32_t maxRejoinFailures = 5;                // refused rejoins before a disconnect
  std::size_t maxTargetActors = 64;                   // actor list of one event
  std::uint32_t maxStreamBytesPerSecond = 64 * 1024;  // stream entries one peer has relayed
  // Reliable bytes one peer makes the room send (message size times members); over it a
  // request is refused, so that one peer cannot flood every other member's connection.
  std::uint32_t maxRelayBytesPerSecond = 256 * 1024;

  // Byte budgets (encoded sizes). A write past one is refused with LimitReached and a cause.
  std::size_t maxValueBytes = 8 * 1024;           // one property value
  std::size_t maxTableBytes = 16 * 1024;          // one player's or the room's properties
  std::size_t maxRoomPropertyBytes = 128 * 1024;  // the room's and all its players' properties
  std::size_t maxLobbyValueBytes = 128;           // one lobby-visible value
  std::size_t maxLobbyBytesPerRoom = 512;         // a room's lobby-visible values together
  std::size_t maxRoomListBytes = 256 * 1024;      // rooms past it are left out of the list
  std::size_t maxInstantiationDataBytes = 4 * 1024;
  std::size_t maxCachedBytesPerRoom = 1024 * 1024;  // cached events, calls, instantiations
  std::size_t maxCachedBytesPerActor = 256 * 1024;  // what one member keeps in its room's cache
  std::size_t maxStoredBytes = 256 * 1024 * 1024;   // caches and properties of every room
  std::size_t maxSendQueueBytes = 4 * 1024 * 1024;  // unacknowledged data to one peer

  // Bots hosted to fill rooms (--fill-rooms): at most this many, run by this many threads
  // besides the server's own (0: a quarter of the cores, at least one).
  std::size_t maxHostedBots = 64;
  std::uint32_t botThreads = 0;

  GuardMode guard = GuardMode::Enforce;
  std::uint32_t guardStrikeLimit = 10;          // refused or corrected messages before a disconnect
  std::uint32_t metricsIntervalMs = 60 * 1000;  // how often the metrics line is logged; 0: never
  // [ADDRESS:]PORT that serves /metrics and /healthz over HTTP (loopback without an
  // address); empty: none.
  std::string metricsAddress;
  // /healthz answers 503 once the registry has been out of reach this long.
  std::uint32_t registryUnhealthyMs = 30 * 1000;
  // How long a drain lets running rooms play on before the rest are told the server goes.
  std::uint32_t drainLimitMs = 10 * 60 * 1000;

  bool operator==(const ServerConfig&) const = default;
};

// Limits for a server whose peers all run on one machine (the bot runner, soaks and
// benchmarks): the per-address limits are lifted to the whole server's.
ServerConfig OneMachineConfig(ServerConfig base = {});

// "off", "report" or "enforce"; false (and mode unchanged) for anything else.
bool ParseGuardMode(const std::string& text, GuardMode& mode);
const char* GuardModeName(GuardMode mode);

// Reads a config file over base: a JSON object, or key=value lines ('#' starts a comment).
// data/server.conf lists every key at its default.
// Keys are the field names above (port, region, maxRooms, ...). Unknown keys or bad values
// are an error naming the file and key; nothing is applied then.
std::optional<ServerConfig> LoadServerConfig(const std::string& path, const ServerConfig& base, std::string* error);

// One key whose value differs between a running config and one read again; live: a running
// server can take the new value at once (rates, budgets, quotas, the guard's thresholds, the
// bot cap); the others take a restart.
struct ConfigChange {
  std::string key, before, after;
  bool live = false;
};
std::vector<ConfigChange> ConfigChanges(const ServerConfig& running, const ServerConfig& read);
// running with the live keys' values of read.
ServerConfig WithLiveChanges(ServerConfig running, const ServerConfig& read);

}  // namespace brimhold::server
