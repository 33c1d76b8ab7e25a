#pragma once

#include <cstddef>
#include <cstdint>

namespace brimhold::protocol {

// Bumped whenever a message layout changes; a client of another protocol is refused.
inline constexpr std::uint16_t kProtocolVersion = 4;

// ENet channels: room state is reliable and ordered, serialisation streams are not.
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kStreamChannel = 1;
inline constexpr std::uint8_t kChannelCount = 2;

// Largest message a client may send; the server refuses anything bigger.
inline constexpr std::size_t kMaxMessageBytes = 64 * 1024;

// Longest app id, game version, nickname or user id, in bytes, that the server accepts.
inline constexpr std::size_t kMaxShortText = 64;

// View ids: 1..999 belong to the scene (owned by the room, driven by the master client);
// an actor's instantiated views are actor * kViewsPerActor + 1 .. + 999.
inline constexpr std::int32_t kViewsPerActor = 1000;
inline constexpr std::int32_t kRoomActor = 0;        // "owner" of scene views and room properties
inline constexpr std::int32_t kNoPlayerActor = 777;  // the game's "no player": never given out

inline std::int32_t ViewOwnerFromId(std::int32_t viewId) { return viewId / kViewsPerActor; }

// Why an operation was refused.
enum class ErrorCode : std::uint8_t {
  Ok = 0,
  InvalidRequest,  // malformed or out-of-range arguments
  NotReady,        // hello not yet accepted
  AlreadyInRoom,
  NotInRoom,
  GameIdAlreadyExists,
  GameFull,
  GameClosed,
  GameDoesNotExist,
  NoRandomMatchFound,
  RejoinRefused,  // unknown or expired token
  NotAllowed,     // the sender lacks the right (not master, not owner, ...)
  ServerFull,     // room or player limit of this server reached
  LimitReached,   // cache or object limit of the room reached
};

const char* ToString(ErrorCode code);

// Why a connection ended; sent by the server as ENet's disconnect data.
enum class DisconnectCause : std::uint8_t {
  None = 0,
  DisconnectByClientLogic,  // the local client asked to disconnect
  ClientTimeout,            // the client stopped hearing the server
  ServerTimeout,            // the server stopped hearing the client
  ExceptionOnConnect,       // the connection could not be made
  DisconnectByServerLogic,  // the room's master client closed this connection
  InvalidData,              // too many malformed or oversized messages
  TooManyMessages,          // the per-peer rate limit was exceeded for too long
  MaxCcuReached,            // the server has no room for another player
  InvalidVersion,           // another protocol version or an empty application id
  ServerShutdown,
  DisconnectByServerReasonUnknown,
  GameRulesBroken,  // the server's game-rules guard refused too many of this client's messages
};

const char* ToString(DisconnectCause cause);
DisconnectCause DisconnectCauseFromWire(std::uint32_t value);

enum class ReceiverGroup : std::uint8_t { Others = 0, All = 1, MasterClient = 2, Targets = 3 };
enum class CacheOp : std::uint8_t { None = 0, AddToRoomCache = 1, RemoveFromRoomCache = 2 };

}  // namespace brimhold::protocol
