#include "server/lobby.h"

#include <algorithm>

namespace brimhold::server {

using protocol::ErrorCode;

namespace {
constexpr std::size_t kMaxRoomName = 64;
}

Lobby::Lobby(const ServerConfig& config, Outbox& out, std::size_t& totalRooms)
    : config_(config), out_(out), totalRooms_(totalRooms) {}

Lobby::~Lobby() { totalRooms_ -= rooms_.size(); }

void Lobby::Add(Session& session) {
  sessions_.insert(&session);
  listChanged_ = true;  // the player counts changed
}

void Lobby::Remove(Session& session, std::uint32_t nowMs) {
  // A connection that ends without leaving keeps its slot for a rejoin.
  if (session.room) LeaveRoom(session, true, nowMs);
  lobbyMembers_.erase(&session);
  sessions_.erase(&session);
  listChanged_ = true;
}

void Lobby::JoinLobby(Session& session) {
  lobbyMembers_.insert(&session);
  session.inLobby = true;
  out_.Send(session.peer, protocol::kReliableChannel, protocol::EncodeMessage(protocol::LobbyJoined{}));
  out_.Send(session.peer, protocol::kReliableChannel, protocol::EncodeMessage(MakeRoomList()));
}

void Lobby::LeaveLobby(Session& session) {
  lobbyMembers_.erase(&session);
  session.inLobby = false;
}

std::string Lobby::UniqueRoomName() {
  std::string name;
  do name = "room-" + std::to_string(++generatedNames_);
  while (rooms_.count(name));
  return name;
}

ErrorCode Lobby::CreateRoom(Session& session, protocol::CreateRoom request, std::uint32_t nowMs) {
  if (session.room) return ErrorCode::AlreadyInRoom;
  if (request.name.empty()) request.name = UniqueRoomName();
  if (request.name.size() > kMaxRoomName || request.options.playerTtlMs < 0)
    return ErrorCode::InvalidRequest;
  if (rooms_.count(request.name)) return ErrorCode::GameIdAlreadyExists;
  if (totalRooms_ >= config_.maxRooms) return ErrorCode::ServerFull;
  if (request.options.properties.Size() > config_.maxPropertiesPerTable)
    return ErrorCode::LimitReached;
  auto& options = request.options;
  if (options.maxPlayers == 0 || options.maxPlayers > config_.maxPlayersPerRoom)
    options.maxPlayers = config_.maxPlayersPerRoom;
  options.playerTtlMs = std::min(options.playerTtlMs, config_.maxPlayerTtlMs);

  auto room = std::make_unique<Room>(request.name, std::move(options), config_, out_);
  Room& created = *room;
  rooms_.emplace(request.name, std::move(room));
  ++totalRooms_;
  LeaveLobby(session);
  created.Join(session, true, nowMs);
  listChanged_ = true;
  return ErrorCode::Ok;
}

ErrorCode Lobby::JoinRoom(Session& session, const std::string& name, std::uint32_t nowMs) {
  if (session.room) return ErrorCode::AlreadyInRoom;
  const auto found = rooms_.find(name);
  if (found == rooms_.end()) return ErrorCode::GameDoesNotExist;
  Room& room = *found->second;
  if (!room.Options().isOpen) return ErrorCode::GameClosed;
  if (room.IsFull()) return ErrorCode::GameFull;
  LeaveLobby(session);
  room.Join(session, false, nowMs);
  listChanged_ = true;
  return ErrorCode::Ok;
}

ErrorCode Lobby::JoinRandomRoom(Session& session, const PropertyTable& expected,
                                std::uint32_t nowMs) {
  if (session.room) return ErrorCode::AlreadyInRoom;
  auto matches = [&expected](const Room& room) {
    const auto& o = room.Options();
    if (!o.isOpen || !o.isVisible || room.IsFull() || room.ActiveCount() == 0) return false;
    for (const auto& e : expected.Entries()) {
      const Value* v = o.properties.Find(e.key);
      if (!v || !(*v == e.value)) return false;
    }
    return true;
  };
  for (auto& [name, room] : rooms_)
    if (matches(*room)) return JoinRoom(session, name, nowMs);
  return ErrorCode::NoRandomMatchFound;
}

ErrorCode Lobby::RejoinRoom(Session& session, const protocol::RejoinRoom& request,
                            std::uint32_t nowMs) {
  if (session.room) return ErrorCode::AlreadyInRoom;
  const auto found = rooms_.find(request.name);
  if (found == rooms_.end()) return ErrorCode::RejoinRefused;
  found->second->ExpireInactive(nowMs);  // a token past its time to live is refused
  const ErrorCode result = found->second->Rejoin(session, request.token, nowMs);
  if (result == ErrorCode::Ok) {
    LeaveLobby(session);
    listChanged_ = true;
  }
  return result;
}

void Lobby::LeaveRoom(Session& session, bool keepSlot, std::uint32_t nowMs) {
  Room* room = session.room;
  if (!room) return;
  room->Leave(session, keepSlot, nowMs);
  out_.Send(session.peer, protocol::kReliableChannel, protocol::EncodeMessage(protocol::LeftRoom{}));
  listChanged_ = true;
}

void Lobby::Kick(Session& session, std::uint32_t nowMs) {
  if (!session.room) return;
  session.room->Leave(session, false, nowMs);
  listChanged_ = true;
}

protocol::FriendList Lobby::FindFriends(const std::vector<std::string>& userIds) const {
  protocol::FriendList list;
  for (const std::string& id : userIds) {
    protocol::FriendInfo info{id, false, {}};
    for (const Session* s : sessions_)
      if (s->userId == id) {
        info.isOnline = true;
        if (s->room) info.roomName = s->room->Name();
        break;
      }
    list.friends.push_back(std::move(info));
  }
  return list;
}

void Lobby::DropEmptyRooms() {
  for (auto it = rooms_.begin(); it != rooms_.end();) {
    if (it->second->Empty()) {
      it = rooms_.erase(it);
      --totalRooms_;
      listChanged_ = true;
    } else {
      ++it;
    }
  }
}

void Lobby::Tick(std::uint32_t nowMs) {
  for (auto& [name, room] : rooms_) {
    room->ExpireInactive(nowMs);
    room->FlushStreams(nowMs);
    if (room->TakeListingChanged()) listChanged_ = true;
  }
  DropEmptyRooms();
  if (!listChanged_) return;
  listChanged_ = false;
  if (lobbyMembers_.empty()) return;
  const auto bytes = protocol::EncodeMessage(MakeRoomList());
  for (Session* s : lobbyMembers_) out_.Send(s->peer, protocol::kReliableChannel, bytes);
}

protocol::RoomList Lobby::MakeRoomList() const {
  protocol::RoomList list;
  for (const auto& [name, room] : rooms_) {
    list.playersInRooms += static_cast<std::int32_t>(room->ActiveCount());
    if (room->Options().isVisible && !room->Empty()) list.rooms.push_back(room->Listing());
  }
  list.playersOnMaster = static_cast<std::int32_t>(sessions_.size()) - list.playersInRooms;
  return list;
}

}  // namespace brimhold::server
