#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/protocol/messages.h"
#include "platform/net/room_types.h"

namespace brimhold {

class NetView;

// What a component overrides to hear from the network client. Register it through
// AddCallbackTarget of NetRoom or NetConnection when enabled and drop the Registration when
// disabled. Every call comes from NetConnection::Service(), on the main loop.
class NetCallbacks {
public:
  virtual ~NetCallbacks() = default;

  // connection
  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(DisconnectCause) {}

  // matchmaking
  virtual void OnJoinedLobby() {}
  virtual void OnLeftLobby() {}
  virtual void OnRoomListUpdate(const std::vector<RoomListing>&) {}
  virtual void OnCreatedRoom() {}
  virtual void OnCreateRoomFailed(ErrorCode, const std::string&) {}
  virtual void OnJoinedRoom() {}
  virtual void OnJoinRoomFailed(ErrorCode, const std::string&) {}
  virtual void OnJoinRandomFailed(ErrorCode, const std::string&) {}
  virtual void OnLeftRoom() {}
  virtual void OnFriendListUpdate(const std::vector<FriendInfo>&) {}
  // Any other refused request (a property write, an event, a close-connection, ...).
  virtual void OnOperationFailed(protocol::OpCode, ErrorCode) {}

  // room
  virtual void OnPlayerEnteredRoom(const RoomMember&) {}
  virtual void OnPlayerLeftRoom(const RoomMember&) {}
  virtual void OnMasterClientSwitched(const RoomMember&) {}
  virtual void OnRoomPropertiesUpdate(const PropertyTable&) {}
  virtual void OnPlayerPropertiesUpdate(const RoomMember&, const PropertyTable&) {}

  // networked objects
  virtual void OnInstantiate(NetView&) {}
  virtual void OnDestroyView(NetView&) {}
};

// Raised events: (code, payload, sender's actor number).
using EventCallback = std::function<void(std::uint8_t, const Value&, std::int32_t)>;

// Makes the scene object of an instantiated view (from a registered template). Refusing
// (an unknown template) drops the view with a log line.
class NetPrefabPool {
public:
  virtual ~NetPrefabPool() = default;
  virtual bool Instantiate(NetView& view) = 0;
  virtual void Destroy(NetView& view) = 0;
};

}  // namespace brimhold
