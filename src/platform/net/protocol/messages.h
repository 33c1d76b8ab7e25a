#pragma once

// Every message between a client and the room server. The first byte of a datagram is its
// OpCode; the fields follow in the order each Visit() names them. Nothing here trusts the
// sender: see DecodeMessage.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/encoding/enum_names.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/net/protocol/codes.h"
#include "platform/net/protocol/field_io.h"
#include "platform/net/value.h"

namespace brimhold::protocol {

enum class OpCode : std::uint8_t {
  // client -> server
  Hello = 1,
  JoinLobby,
  LeaveLobby,
  CreateRoom,
  JoinRoom,
  JoinRandomRoom,
  RejoinRoom,
  LeaveRoom,
  SetProperties,
  RaiseEvent,
  Rpc,
  Instantiate,
  Destroy,
  StreamUpdate,
  CloseConnection,
  FindFriends,
  Ping,
  SetNickname,
  JoinOrCreateRoom,
  JoinWithTicket,
  // server -> client
  Welcome = 64,
  OpFailed,
  LobbyJoined,
  RoomList,
  JoinedRoom,
  LeftRoom,
  PlayerJoined,
  PlayerLeft,
  MasterChanged,
  PropertiesChanged,
  EventRaised,
  RpcCalled,
  Instantiated,
  Destroyed,
  StreamBatch,
  FriendList,
  Pong,
  NicknameChanged,
  Redirect,
};

}  // namespace brimhold::protocol

namespace brimhold {

template <> struct EnumNames<protocol::OpCode> {
  static constexpr auto names = NamesInRuns<83>(
      std::pair{std::size_t{1}, std::array<std::string_view, 20>{"Hello",
                                                                 "JoinLobby",
                                                                 "LeaveLobby",
                                                                 "CreateRoom",
                                                                 "JoinRoom",
                                                                 "JoinRandomRoom",
                                                                 "RejoinRoom",
                                                                 "LeaveRoom",
                                                                 "SetProperties",
                                                                 "RaiseEvent",
                                                                 "Rpc",
                                                                 "Instantiate",
                                                                 "Destroy",
                                                                 "StreamUpdate",
                                                                 "CloseConnection",
                                                                 "FindFriends",
                                                                 "Ping",
                                                                 "SetNickname",
                                                                 "JoinOrCreateRoom",
                                                                 "JoinWithTicket"}},
      std::pair{std::size_t{64},
                std::array<std::string_view, 19>{
                    "Welcome", "OpFailed", "LobbyJoined", "RoomList", "JoinedRoom", "LeftRoom", "PlayerJoined",
                    "PlayerLeft", "MasterChanged", "PropertiesChanged", "EventRaised", "RpcCalled", "Instantiated",
                    "Destroyed", "StreamBatch", "FriendList", "Pong", "NicknameChanged", "Redirect"}});
};

}  // namespace brimhold

namespace brimhold::protocol {

using brimhold::ToString;  // an OpCode's name, beside the other codes' ToString

// ---- shared records ----

struct RoomOptions {
  std::uint8_t maxPlayers = 0;  // 0: the server's limit
  bool isOpen = true;
  bool isVisible = true;
  std::vector<std::string> lobbyKeys;  // room property keys shown in the room list
  PropertyTable properties;
  bool cleanupCacheOnLeave = true;      // a leaver's objects and cached events go with it
  std::int32_t playerTtlMs = 0;         // how long a dropped player may rejoin; 0: not at all
  std::vector<std::string> memberKeys;  // room property keys every member may write; the rest: the master only
  template <class V> void Visit(V& v) {
    v(maxPlayers);
    v(isOpen);
    v(isVisible);
    v(lobbyKeys);
    v(properties);
    v(cleanupCacheOnLeave);
    v(playerTtlMs);
    v(memberKeys);
  }
};

struct MemberInfo {
  std::int32_t actor = 0;
  std::string nickname;
  std::string userId;
  PropertyTable properties;
  bool active = true;
  template <class V> void Visit(V& v) {
    v(actor);
    v(nickname);
    v(userId);
    v(properties);
    v(active);
  }
};

struct RoomInfo {
  std::string name;
  std::uint8_t playerCount = 0;
  std::uint8_t maxPlayers = 0;
  bool isOpen = true;
  PropertyTable properties;  // lobby-visible keys only
  template <class V> void Visit(V& v) {
    v(name);
    v(playerCount);
    v(maxPlayers);
    v(isOpen);
    v(properties);
  }
};

// A StreamEntry already encoded, as the server keeps it between receiving and relaying.
struct EncodedStreamEntry {
  std::span<const std::uint8_t> bytes;
  template <class V> void Visit(V& v) { v.Encoded(bytes); }
};

struct FriendInfo {
  std::string userId;
  bool isOnline = false;
  std::string roomName;
  template <class V> void Visit(V& v) {
    v(userId);
    v(isOnline);
    v(roomName);
  }
};

// ---- client -> server ----

struct Hello {
  static constexpr OpCode kOp = OpCode::Hello;
  std::uint16_t protocolVersion = kProtocolVersion;
  std::string appId, gameVersion, nickname, userId;
  template <class V> void Visit(V& v) {
    v(protocolVersion);
    v(appId);
    v(gameVersion);
    v(nickname);
    v(userId);
  }
};
struct JoinLobby {
  static constexpr OpCode kOp = OpCode::JoinLobby;
  template <class V> void Visit(V&) {}
};
struct LeaveLobby {
  static constexpr OpCode kOp = OpCode::LeaveLobby;
  template <class V> void Visit(V&) {}
};
struct CreateRoom {
  static constexpr OpCode kOp = OpCode::CreateRoom;
  std::string name;  // empty: the server makes one up
  RoomOptions options;
  template <class V> void Visit(V& v) {
    v(name);
    options.Visit(v);
  }
};
struct JoinRoom {
  static constexpr OpCode kOp = OpCode::JoinRoom;
  std::string name;
  template <class V> void Visit(V& v) { v(name); }
};
struct JoinRandomRoom {
  static constexpr OpCode kOp = OpCode::JoinRandomRoom;
  PropertyTable expected;  // every entry must match the room's property
  template <class V> void Visit(V& v) { v(expected); }
};
struct RejoinRoom {
  static constexpr OpCode kOp = OpCode::RejoinRoom;
  std::string name, token;
  template <class V> void Visit(V& v) {
    v(name);
    v(token);
  }
};
struct LeaveRoom {
  static constexpr OpCode kOp = OpCode::LeaveRoom;
  bool becomeInactive = false;  // keep the slot for a rejoin within the room's TTL
  template <class V> void Visit(V& v) { v(becomeInactive); }
};
struct SetProperties {
  static constexpr OpCode kOp = OpCode::SetProperties;
  std::int32_t actor = kRoomActor;  // kRoomActor: room properties
  PropertyTable changes;            // a null value removes its key
  template <class V> void Visit(V& v) {
    v(actor);
    v(changes);
  }
};
struct RaiseEvent {
  static constexpr OpCode kOp = OpCode::RaiseEvent;
  std::uint8_t code = 0;
  Value payload;
  ReceiverGroup receivers = ReceiverGroup::Others;
  std::vector<std::int32_t> targets;
  CacheOp cache = CacheOp::None;
  template <class V> void Visit(V& v) {
    v(code);
    v(payload);
    v(receivers);
    v(targets);
    v(cache);
  }
};
struct Rpc {
  static constexpr OpCode kOp = OpCode::Rpc;
  std::int32_t viewId = 0;
  std::string method;
  ValueArray args;
  ReceiverGroup receivers = ReceiverGroup::All;
  bool buffered = false;   // kept in the room cache until the view goes
  bool ownerOnly = false;  // refused unless the sender owns the view
  template <class V> void Visit(V& v) {
    v(viewId);
    v(method);
    v(args);
    v(receivers);
    v(buffered);
    v(ownerOnly);
  }
};
struct Instantiate {
  static constexpr OpCode kOp = OpCode::Instantiate;
  std::int32_t viewId = 0;
  std::string templateName;
  Vec3 position;
  Quat rotation;
  std::uint8_t group = 0;
  ValueArray data;
  template <class V> void Visit(V& v) {
    v(viewId);
    v(templateName);
    v(position);
    v(rotation);
    v(group);
    v(data);
  }
};
struct Destroy {
  static constexpr OpCode kOp = OpCode::Destroy;
  std::int32_t viewId = 0;
  template <class V> void Visit(V& v) { v(viewId); }
};
// A client's own stream entries, and what it has received of the server's stream batches:
// the newest batch and, bit n, the batch n + 1 before it. A newest batch of 0 (none yet, or
// the client lost a delta's base) has the server send whole entries until it hears more.
struct StreamUpdate {
  static constexpr OpCode kOp = OpCode::StreamUpdate;
  std::uint32_t ackedBatch = 0;
  std::uint32_t ackedBefore = 0;
  std::vector<StreamEntry> entries;
  template <class V> void Visit(V& v) {
    v(ackedBatch);
    v(ackedBefore);
    v(entries);
  }
};
struct CloseConnection {
  static constexpr OpCode kOp = OpCode::CloseConnection;
  std::int32_t actor = 0;
  template <class V> void Visit(V& v) { v(actor); }
};
struct FindFriends {
  static constexpr OpCode kOp = OpCode::FindFriends;
  std::vector<std::string> userIds;
  template <class V> void Visit(V& v) { v(userIds); }
};
struct Ping {
  static constexpr OpCode kOp = OpCode::Ping;
  std::uint32_t clientTime = 0;
  template <class V> void Visit(V& v) { v(clientTime); }
};
struct SetNickname {
  static constexpr OpCode kOp = OpCode::SetNickname;
  std::string nickname;
  template <class V> void Visit(V& v) { v(nickname); }
};
// Joins a random room that matches, or creates one when none can be joined, in one step.
struct JoinOrCreateRoom {
  static constexpr OpCode kOp = OpCode::JoinOrCreateRoom;
  PropertyTable expected;  // as JoinRandomRoom
  std::string name;        // of a created room; empty: the server makes one up
  RoomOptions options;     // of a created room
  template <class V> void Visit(V& v) {
    v(expected);
    v(name);
    options.Visit(v);
  }
};
// Joins a room of this process with the ticket another process handed out (see Redirect).
struct JoinWithTicket {
  static constexpr OpCode kOp = OpCode::JoinWithTicket;
  std::string name, ticket;
  template <class V> void Visit(V& v) {
    v(name);
    v(ticket);
  }
};

// ---- server -> client ----

struct Welcome {
  static constexpr OpCode kOp = OpCode::Welcome;
  std::uint32_t serverTime = 0;
  std::string region;
  template <class V> void Visit(V& v) {
    v(serverTime);
    v(region);
  }
};
struct OpFailed {
  static constexpr OpCode kOp = OpCode::OpFailed;
  OpCode request = OpCode::Hello;
  ErrorCode code = ErrorCode::Ok;
  std::string message;
  template <class V> void Visit(V& v) {
    v(request);
    v(code);
    v(message);
  }
};
struct LobbyJoined {
  static constexpr OpCode kOp = OpCode::LobbyJoined;
  template <class V> void Visit(V&) {}
};
struct RoomList {
  static constexpr OpCode kOp = OpCode::RoomList;
  std::vector<RoomInfo> rooms;
  std::int32_t playersOnMaster = 0;  // connected, not in a room
  std::int32_t playersInRooms = 0;
  template <class V> void Visit(V& v) {
    v(rooms);
    v(playersOnMaster);
    v(playersInRooms);
  }
};
struct JoinedRoom {
  static constexpr OpCode kOp = OpCode::JoinedRoom;
  std::string name;
  std::int32_t actor = 0;
  std::string rejoinToken;
  bool created = false;
  std::int32_t masterActor = 0;
  RoomOptions options;  // with the room's current properties
  std::vector<MemberInfo> members;
  template <class V> void Visit(V& v) {
    v(name);
    v(actor);
    v(rejoinToken);
    v(created);
    v(masterActor);
    options.Visit(v);
    v(members);
  }
};
struct LeftRoom {
  static constexpr OpCode kOp = OpCode::LeftRoom;
  template <class V> void Visit(V&) {}
};
struct PlayerJoined {
  static constexpr OpCode kOp = OpCode::PlayerJoined;
  MemberInfo member;
  template <class V> void Visit(V& v) { member.Visit(v); }
};
struct PlayerLeft {
  static constexpr OpCode kOp = OpCode::PlayerLeft;
  std::int32_t actor = 0;
  bool becameInactive = false;
  template <class V> void Visit(V& v) {
    v(actor);
    v(becameInactive);
  }
};
struct MasterChanged {
  static constexpr OpCode kOp = OpCode::MasterChanged;
  std::int32_t masterActor = 0;
  template <class V> void Visit(V& v) { v(masterActor); }
};
struct PropertiesChanged {
  static constexpr OpCode kOp = OpCode::PropertiesChanged;
  std::int32_t actor = kRoomActor;
  PropertyTable changes;
  std::int32_t sender = 0;
  template <class V> void Visit(V& v) {
    v(actor);
    v(changes);
    v(sender);
  }
};
struct EventRaised {
  static constexpr OpCode kOp = OpCode::EventRaised;
  std::uint8_t code = 0;
  Value payload;
  std::int32_t sender = 0;
  template <class V> void Visit(V& v) {
    v(code);
    v(payload);
    v(sender);
  }
};
struct RpcCalled {
  static constexpr OpCode kOp = OpCode::RpcCalled;
  std::int32_t viewId = 0;
  std::string method;
  ValueArray args;
  std::int32_t sender = 0;
  std::uint32_t serverTime = 0;
  template <class V> void Visit(V& v) {
    v(viewId);
    v(method);
    v(args);
    v(sender);
    v(serverTime);
  }
};
struct Instantiated {
  static constexpr OpCode kOp = OpCode::Instantiated;
  std::int32_t viewId = 0;
  std::int32_t owner = 0;
  std::string templateName;
  Vec3 position;
  Quat rotation;
  std::uint8_t group = 0;
  ValueArray data;
  std::uint32_t serverTime = 0;
  template <class V> void Visit(V& v) {
    v(viewId);
    v(owner);
    v(templateName);
    v(position);
    v(rotation);
    v(group);
    v(data);
    v(serverTime);
  }
};
struct Destroyed {
  static constexpr OpCode kOp = OpCode::Destroyed;
  std::int32_t viewId = 0;
  template <class V> void Visit(V& v) { v(viewId); }
};
// Stream entries for one recipient in one server tick (more than one batch when they do not
// fit one datagram). The sender of an entry is the view's owner: the server drops entries
// from anyone else. The server writes entries it keeps encoded (EncodedStreamEntry), deltas
// against what the client has acknowledged where it can; clients read StreamEntry.
template <class Entry> struct BasicStreamBatch {
  static constexpr OpCode kOp = OpCode::StreamBatch;
  std::uint32_t serverTime = 0;
  std::uint32_t seq = 0;  // counts the batches sent to this client, from 1
  std::vector<Entry> entries;
  template <class V> void Visit(V& v) {
    v(serverTime);
    v(seq);
    v(entries);
  }
};
using StreamBatch = BasicStreamBatch<StreamEntry>;
using EncodedStreamBatch = BasicStreamBatch<EncodedStreamEntry>;
struct FriendList {
  static constexpr OpCode kOp = OpCode::FriendList;
  std::vector<FriendInfo> friends;
  template <class V> void Visit(V& v) { v(friends); }
};
struct Pong {
  static constexpr OpCode kOp = OpCode::Pong;
  std::uint32_t clientTime = 0;
  std::uint32_t serverTime = 0;
  template <class V> void Visit(V& v) {
    v(clientTime);
    v(serverTime);
  }
};
struct NicknameChanged {
  static constexpr OpCode kOp = OpCode::NicknameChanged;
  std::int32_t actor = 0;
  std::string nickname;
  template <class V> void Visit(V& v) {
    v(actor);
    v(nickname);
  }
};
// The room lives on another process: the client connects to address and joins with ticket
// there, a ticket that the owner accepts once, for this room and this user only.
struct Redirect {
  static constexpr OpCode kOp = OpCode::Redirect;
  OpCode request = OpCode::JoinRoom;  // what the client asked for
  std::string address;                // "host:port" of the owning process
  std::string room, ticket;
  template <class V> void Visit(V& v) {
    v(request);
    v(address);
    v(room);
    v(ticket);
  }
};

// ---- encoding ----

template <class M> std::vector<std::uint8_t> EncodeMessage(const M& message) {
  wire::Writer writer;
  writer.WriteU8(static_cast<std::uint8_t>(M::kOp));
  FieldWriter fields(writer);
  const_cast<M&>(message).Visit(fields);
  return writer.Take();
}

// The op code of a datagram, or nullopt when it is empty.
std::optional<OpCode> PeekOpCode(std::span<const std::uint8_t> bytes);

// Decodes a whole datagram as M. False (with *error set) when the op code differs, a field
// is short, out of range or over a decode limit, or bytes are left over.
template <class M> bool DecodeMessage(std::span<const std::uint8_t> bytes, M& out, std::string* error = nullptr,
                                      const wire::DecodeLimits& limits = {}) {
  wire::Reader reader(bytes, limits);
  if (reader.ReadU8() != static_cast<std::uint8_t>(M::kOp)) reader.Fail("unexpected op code");
  if (reader.Ok()) {
    FieldReader fields(reader);
    out.Visit(fields);
  }
  if (reader.Ok() && !reader.AtEnd()) reader.Fail("trailing bytes");
  if (reader.Ok()) return true;
  if (error) *error = reader.Error();
  return false;
}

}  // namespace brimhold::protocol
