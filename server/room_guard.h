#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/protocol/messages.h"
#include "server/config.h"

namespace brimhold::server {

class Room;

// The guard's answer on one message.
struct GuardVerdict {
  enum class Action : std::uint8_t { Relay, Correct, Refuse };
  Action action = Action::Relay;
  const char* rule = nullptr;   // the rule broken, for the counts (Correct, Refuse)
  const char* cause = nullptr;  // how, for the log
  Value corrected;              // Correct: the payload to relay instead

  static GuardVerdict Relay() { return {}; }
  static GuardVerdict Refuse(const char* rule, const char* why) { return {Action::Refuse, rule, why, {}}; }
  static GuardVerdict Correct(const char* rule, const char* why, Value payload) {
    return {Action::Correct, rule, why, std::move(payload)};
  }
};

// Checks a room's traffic against what the game allows. The room stays game-agnostic: it
// hands the guard every room property change, event, call, instantiation and stream entry before
// relaying it, and the guard knows which of them it understands. One guard per room, on the
// server thread.
class RoomGuard {
public:
  virtual ~RoomGuard() = default;
  virtual GuardVerdict CheckRoomProperties(const Room& room, std::int32_t sender, const PropertyTable& changes) = 0;
  virtual GuardVerdict CheckEvent(const Room& room, std::int32_t sender, const protocol::RaiseEvent& event,
                                  std::uint32_t nowMs) = 0;
  // Calls kept in the room cache are not asked about.
  virtual GuardVerdict CheckRpc(const Room& room, std::int32_t sender, const protocol::Rpc& call,
                                std::uint32_t nowMs) = 0;
  virtual GuardVerdict CheckInstantiate(const Room& room, std::int32_t sender, const protocol::Instantiate& request,
                                        std::uint32_t nowMs) = 0;
  virtual GuardVerdict CheckStream(const Room& room, std::int32_t sender, const protocol::StreamEntry& entry,
                                   std::uint32_t nowMs) = 0;
  virtual void OnViewDestroyed(std::int32_t viewId) = 0;
  virtual void OnMemberLeft(std::int32_t actor) = 0;
};

// Makes the guard of each new room.
class RoomGuardFactory {
public:
  virtual ~RoomGuardFactory() = default;
  virtual std::unique_ptr<RoomGuard> ForRoom(const std::string& roomName) = 0;
};

}  // namespace brimhold::server
