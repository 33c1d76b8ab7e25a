#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/protocol/codes.h"
#include "platform/net/protocol/messages.h"
#include "platform/net/value.h"

namespace brimhold {

using protocol::DisconnectCause;
using protocol::ErrorCode;
// Room creation options: size, open, visible, lobby-visible keys, initial properties,
// whether a leaver's objects and cached events go, the rejoin time to live.
using RoomOptions = protocol::RoomOptions;

// A player in the current room; its actor number is the player id used everywhere.
struct RoomMember {
  std::int32_t ActorNumber = 0;
  std::string NickName;
  std::string UserId;
  PropertyTable CustomProperties;
  bool IsMasterClient = false;
  bool IsInactive = false;  // dropped, may still rejoin
  bool IsLocal = false;
};

// One entry of the lobby's room list.
struct RoomListing {
  std::string Name;
  int PlayerCount = 0;
  int MaxPlayers = 0;
  bool IsOpen = true;
  PropertyTable CustomProperties;  // the lobby-visible keys
};

// The answer of a friend lookup for one user id.
struct FriendInfo {
  std::string UserId;
  bool IsOnline = false;
  std::string Room;  // empty when not in a room
  bool IsInRoom() const { return !Room.empty(); }
};

// Receivers of a raised event.
enum class ReceiverGroup : std::uint8_t { Others = 0, All = 1, MasterClient = 2 };
enum class EventCaching : std::uint8_t { DoNotCache = 0, AddToRoomCache = 1, RemoveFromRoomCache = 2 };

struct RaiseEventOptions {
  ReceiverGroup Receivers = ReceiverGroup::Others;
  std::vector<std::int32_t> TargetActors;  // when not empty, only these receive it
  EventCaching CachingOption = EventCaching::DoNotCache;
};

// Receivers of a remote call. All and AllBuffered run on the caller at once; AllViaServer
// runs on the caller when it comes back, in the room's order.
enum class RpcTarget : std::uint8_t { All, Others, MasterClient, AllBuffered, OthersBuffered, AllViaServer };

}  // namespace brimhold
