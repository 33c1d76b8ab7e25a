/*
 * Gets the op code out of a datagram's first byte and turns op codes into printable names.
 * PeekOpCode looks at that byte without consuming it, so a receiver can choose the message type by
 * its kOp and still hand the same whole span to DecodeMessage, which checks the byte again.
 * Neither function keeps any state.
 */
#include "platform/net/protocol/messages.h"

namespace brimhold::protocol {

std::optional<OpCode> PeekOpCode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  // The enum's underlying type is one byte, so the cast is defined for every input, but the result
  // need not be a named op: 40, for example, lies between the client and server ranges. Callers
  // must handle values that match no enumerator.
  return static_cast<OpCode>(bytes[0]);
}

const char* ToString(OpCode op) {
  // With no default label, compilers that check enum switches can warn when a new OpCode has no
  // case here. The names are string literals, so callers may keep the pointers.
  switch (op) {
    case OpCode::Hello:
      return "Hello";
    case OpCode::JoinLobby:
      return "JoinLobby";
    case OpCode::LeaveLobby:
      return "LeaveLobby";
    case OpCode::CreateRoom:
      return "CreateRoom";
    case OpCode::JoinRoom:
      return "JoinRoom";
    case OpCode::JoinRandomRoom:
      return "JoinRandomRoom";
    case OpCode::RejoinRoom:
      return "RejoinRoom";
    case OpCode::LeaveRoom:
      return "LeaveRoom";
    case OpCode::SetProperties:
      return "SetProperties";
    case OpCode::RaiseEvent:
      return "RaiseEvent";
    case OpCode::Rpc:
      return "Rpc";
    case OpCode::Instantiate:
      return "Instantiate";
    case OpCode::Destroy:
      return "Destroy";
    case OpCode::StreamUpdate:
      return "StreamUpdate";
    case OpCode::CloseConnection:
      return "CloseConnection";
    case OpCode::FindFriends:
      return "FindFriends";
    case OpCode::Ping:
      return "Ping";
    case OpCode::SetNickname:
      return "SetNickname";
    case OpCode::JoinOrCreateRoom:
      return "JoinOrCreateRoom";
    case OpCode::JoinWithTicket:
      return "JoinWithTicket";
    case OpCode::Welcome:
      return "Welcome";
    case OpCode::OpFailed:
      return "OpFailed";
    case OpCode::LobbyJoined:
      return "LobbyJoined";
    case OpCode::RoomList:
      return "RoomList";
    case OpCode::JoinedRoom:
      return "JoinedRoom";
    case OpCode::LeftRoom:
      return "LeftRoom";
    case OpCode::PlayerJoined:
      return "PlayerJoined";
    case OpCode::PlayerLeft:
      return "PlayerLeft";
    case OpCode::MasterChanged:
      return "MasterChanged";
    case OpCode::PropertiesChanged:
      return "PropertiesChanged";
    case OpCode::EventRaised:
      return "EventRaised";
    case OpCode::RpcCalled:
      return "RpcCalled";
    case OpCode::Instantiated:
      return "Instantiated";
    case OpCode::Destroyed:
      return "Destroyed";
    case OpCode::StreamBatch:
      return "StreamBatch";
    case OpCode::FriendList:
      return "FriendList";
    case OpCode::Pong:
      return "Pong";
    case OpCode::NicknameChanged:
      return "NicknameChanged";
    case OpCode::Redirect:
      return "Redirect";
  }
  // Reached for a byte without an enumerator, such as 0 or 40.
  return "Unknown";
}

}  // namespace brimhold::protocol
