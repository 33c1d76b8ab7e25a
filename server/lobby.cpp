/*
 * Puts sessions into rooms and keeps the room list of those waiting in the lobby current. Requests
 * pass a check (Busy, Closed or CheckCreate) before they reach a Room, and come back as a Refusal
 * that is Ok on success. With a registry, creating a room first claims its name, so the room is
 * made later by MakeRoom. Changes only set listChanged_; Tick then drops empty rooms and sends one
 * list for all changes since the last. Room counts in usage_ must be given back for each room
 * made.
 */
#include "server/lobby.h"

#include <algorithm>

#include "platform/log/log.h"
#include "server/names.h"

namespace brimhold::server {

using protocol::ErrorCode;

namespace {
constexpr std::size_t kMaxExpectedProperties = 32;  // of a random-room search
}  // namespace

// A session has at most one room and one registry request at a time. MakeRoom passes through here
// too, so awaitingRegistry must be cleared before it is called with the registry's answer.
Refusal Lobby::Busy(const Session& session) {
  if (session.room) return {ErrorCode::AlreadyInRoom};
  if (session.awaitingRegistry) return {ErrorCode::InvalidRequest, "another join is under way"};
  return {};
}

Refusal Lobby::Closed(const Session& session) const {
  if (usage_.draining) return {ErrorCode::ServerFull, "the server is shutting down; join another"};
  return Busy(session);
}

Lobby::Lobby(const ServerConfig& config, Outbox& out, ServerUsage& usage, RoomGuardFactory* guards,
             RoomRegistry* registry, std::string scope, LateRefusal late)
    : config_(config),
      out_(out),
      usage_(usage),
      guards_(guards),
      registry_(registry),
      scope_(std::move(scope)),
      late_(std::move(late)) {}

// Gives back the counts and claims of rooms still standing, so usage_ and the registry must
// outlive the lobby.
Lobby::~Lobby() {
  for (const auto& [name, creator] : creators_) {
    usage_.RemoveRoom(creator.peer, creator.address);
    if (registry_) registry_->Release(scope_, name, MatchOf(name));
  }
}

// Only the pointer is kept: the session must stay alive until Remove.
void Lobby::Add(Session& session) {
  sessions_.insert(&session);
  sessionsByUser_.emplace(session.userId, &session);
  listChanged_ = true;  // the player counts changed
}

void Lobby::Remove(Session& session, std::uint32_t nowMs) {
  // A connection that ends without leaving keeps its slot for a rejoin.
  if (session.room) LeaveRoom(session, true, nowMs);
  lobbyMembers_.erase(&session);
  sessions_.erase(&session);
  // Several sessions may share a user id, so the entry is picked by pointer and the others stay.
  const auto [first, last] = sessionsByUser_.equal_range(session.userId);
  for (auto it = first; it != last; ++it)
    if (it->second == &session) {
      sessionsByUser_.erase(it);
      break;
    }
  listChanged_ = true;
}

void Lobby::JoinLobby(Session& session) {
  lobbyMembers_.insert(&session);
  session.inLobby = true;
  out_.Send(session.peer, protocol::kReliableChannel, protocol::EncodeMessage(protocol::LobbyJoined{}));
  // Sent at once, since Tick sends a list only after a change.
  out_.Send(session.peer, protocol::kReliableChannel, protocol::EncodeMessage(MakeRoomList()));
}

void Lobby::LeaveLobby(Session& session) {
  lobbyMembers_.erase(&session);
  session.inLobby = false;
}

std::string Lobby::UniqueRoomName() {
  std::string name;
  // Looks only at the rooms of this lobby; a name from here can still be taken in the registry.
  do name = "room-" + std::to_string(++generatedNames_);
  while (rooms_.count(name));
  return name;
}

// Also completes the request: fills in a missing name and cuts options to the server's limits. It
// can run twice on one request, because the second pass finds the name set and the options already
// within bounds.
Refusal Lobby::CheckCreate(Session& session, protocol::CreateRoom& request, bool& named) {
  if (const Refusal closed = Closed(session); !closed.Ok()) return closed;
  // Noted before the name is filled in, as afterwards a generated name looks like a chosen one.
  named = !request.name.empty();
  if (!named) request.name = UniqueRoomName();
  if (!IsCleanName(request.name))
    return {ErrorCode::InvalidRequest, "a room name is at most 64 bytes without control characters"};
  if (rooms_.count(request.name)) return {ErrorCode::GameIdAlreadyExists};
  if (usage_.rooms >= config_.maxRooms) return {ErrorCode::ServerFull};
  if (ServerUsage::CountOf(usage_.roomsByPeer, session.peer) >= config_.maxRoomsPerPeer ||
      (!session.address.empty() &&
       ServerUsage::CountOf(usage_.roomsByAddress, session.address) >= config_.maxRoomsPerAddress))
    return {ErrorCode::LimitReached, "too many rooms created from this connection or address"};
  auto& options = request.options;
  // With a limit of 64, both 0 and 200 become 64, while 10 stays 10.
  if (options.maxPlayers == 0 || options.maxPlayers > config_.maxPlayersPerRoom)
    options.maxPlayers = config_.maxPlayersPerRoom;
  options.playerTtlMs = std::min(options.playerTtlMs, config_.maxPlayerTtlMs);
  return Room::CheckOptions(options, config_);
}

Refusal Lobby::CreateRoom(Session& session, protocol::CreateRoom request, std::uint32_t nowMs) {
  bool named = false;
  if (const Refusal check = CheckCreate(session, request, named); !check.Ok()) return check;
  if (!registry_) return MakeRoom(session, std::move(request), nowMs);
  ClaimAndCreate(session, std::move(request), named, 0);
  // Ok here means only that the claim is under way, not that the room exists.
  return {};
}

// Checked again: the server may have changed while the registry answered.
Refusal Lobby::MakeRoom(Session& session, protocol::CreateRoom request, std::uint32_t nowMs) {
  bool named = false;
  if (const Refusal check = CheckCreate(session, request, named); !check.Ok()) return check;
  auto room = std::make_unique<Room>(request.name, std::move(request.options), config_, out_, usage_);
  // Taken before the pointer moves into rooms_; the Room itself does not move, so the reference
  // stays good.
  Room& created = *room;
  if (guards_ && config_.guard != GuardMode::Off) room->SetGuard(guards_->ForRoom(request.name));
  rooms_.emplace(request.name, std::move(room));
  creators_.emplace(request.name, Creator{session.peer, session.address});
  usage_.AddRoom(session.peer, session.address);
  listChanged_ = true;
  // If the join is refused, the room is already listed and counted; DropEmptyRooms takes it away
  // again once it is found empty.
  return Enter(session, created, true, nowMs);
}

Refusal Lobby::Enter(Session& session, Room& room, bool created, std::uint32_t nowMs) {
  const Refusal joined = room.Join(session, created, nowMs);
  if (!joined.Ok()) return joined;
  LeaveLobby(session);
  listChanged_ = true;
  return {};
}

Refusal Lobby::JoinRoom(Session& session, const std::string& name, std::uint32_t nowMs) {
  if (const Refusal closed = Closed(session); !closed.Ok()) return closed;
  const auto found = rooms_.find(name);
  if (found == rooms_.end()) return JoinElsewhere(session, name);
  Room& room = *found->second;
  if (!room.Options().isOpen) return {ErrorCode::GameClosed};
  if (room.IsFull()) return {ErrorCode::GameFull};
  return Enter(session, room, false, nowMs);
}

// Returns the first match in map order. Rooms whose members are all inactive are passed over, and
// each expected property must be there with an equal value, so an empty table fits any open,
// visible room with space.
Room* Lobby::FindRandomRoom(const PropertyTable& expected) {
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
    if (matches(*room)) return room.get();
  return nullptr;
}

Refusal Lobby::JoinRandomRoom(Session& session, const PropertyTable& expected, std::uint32_t nowMs,
                              protocol::OpCode asked) {
  // Busy rather than Closed, because a draining server still passes random joins on.
  if (const Refusal busy = Busy(session); !busy.Ok()) return busy;
  if (expected.Size() > kMaxExpectedProperties) return {ErrorCode::InvalidRequest, "too many expected properties"};
  // A draining server sends random joins to the other processes' rooms.
  Room* room = usage_.draining ? nullptr : FindRandomRoom(expected);
  if (!room) {
    const Refusal elsewhere = JoinRandomElsewhere(session, expected, asked);
    // Turns a failed search into ServerFull while draining. JoinOrCreateRoom goes on to create
    // only after NoRandomMatchFound, so it stops here too.
    if (usage_.draining && !elsewhere.Ok()) return Closed(session);
    return elsewhere;
  }
  return Enter(session, *room, false, nowMs);
}

Refusal Lobby::JoinOrCreateRoom(Session& session, const protocol::JoinOrCreateRoom& request, std::uint32_t nowMs) {
  const Refusal joined = JoinRandomRoom(session, request.expected, nowMs, protocol::OpCode::JoinOrCreateRoom);
  if (joined.code != ErrorCode::NoRandomMatchFound) return joined;
  protocol::CreateRoom create{request.name, request.options};
  if (!registry_) return CreateRoom(session, std::move(create), nowMs);
  bool named = false;
  if (const Refusal check = CheckCreate(session, create, named); !check.Ok()) return check;
  // Players who ask for the same match at once, on any process, share one claim.
  ClaimMatch(session, std::move(create), MatchKey(request.expected), named, 0);
  return {};
}

Refusal Lobby::RejoinRoom(Session& session, const protocol::RejoinRoom& request, std::uint32_t nowMs) {
  // Draining is not checked, so players who lost their connection can still return to a running
  // room.
  if (const Refusal busy = Busy(session); !busy.Ok()) return busy;
  const auto found = rooms_.find(request.name);
  if (found == rooms_.end()) return {ErrorCode::RejoinRefused};
  found->second->ExpireInactive(nowMs);  // a token past its time to live is refused
  const Refusal result = found->second->Rejoin(session, request.token, nowMs);
  if (result.Ok()) {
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

// Unlike LeaveRoom, this never keeps the slot and sends no LeftRoom.
void Lobby::Kick(Session& session, std::uint32_t nowMs) {
  if (!session.room) return;
  session.room->Leave(session, false, nowMs);
  listChanged_ = true;
}

protocol::FriendList Lobby::FindFriends(const std::vector<std::string>& userIds) const {
  protocol::FriendList list;
  for (const std::string& id : userIds) {
    protocol::FriendInfo info{id, false, {}};
    if (const auto found = sessionsByUser_.find(id); found != sessionsByUser_.end()) {
      info.isOnline = true;
      if (found->second->room) info.roomName = found->second->room->Name();
    } else {
      // Asked only for users with no session here; a local session takes precedence.
      FindFriendElsewhere(info);
    }
    list.friends.push_back(std::move(info));
  }
  return list;
}

void Lobby::DropEmptyRooms() {
  for (auto it = rooms_.begin(); it != rooms_.end();) {
    if (it->second->Empty()) {
      // MakeRoom fills creators_ and rooms_ together, and the unchecked use of this iterator
      // relies on it.
      const auto creator = creators_.find(it->first);
      usage_.RemoveRoom(creator->second.peer, creator->second.address);
      if (registry_) registry_->Release(scope_, it->first, MatchOf(it->first));
      matchKeys_.erase(it->first);
      creators_.erase(creator);
      // Last, because it->first is the key used by the lines above and dies with the entry.
      it = rooms_.erase(it);
      listChanged_ = true;
    } else {
      ++it;
    }
  }
}

// Expiry comes before DropEmptyRooms, so a room whose last slot runs out is gone from the list
// sent in the same tick.
void Lobby::Tick(std::uint32_t nowMs) {
  for (auto& [name, room] : rooms_) {
    room->ExpireInactive(nowMs);
    room->FlushStreams(nowMs);
    if (room->TakeListingChanged()) listChanged_ = true;
  }
  DropEmptyRooms();
  nowMs_ = nowMs;
  if (!sessions_.empty() || !rooms_.empty()) SyncRegistry(nowMs);
  if (!listChanged_) return;
  // Cleared even when nobody is in the lobby; nothing is lost, as JoinLobby builds a fresh list.
  listChanged_ = false;
  if (lobbyMembers_.empty()) return;
  const auto bytes = protocol::EncodeMessage(MakeRoomList());
  for (Session* s : lobbyMembers_) out_.Send(s->peer, protocol::kReliableChannel, bytes);
}

// The list stays under its byte budget: rooms past it are left out (the counts stay whole).
protocol::RoomList Lobby::MakeRoomList() const {
  protocol::RoomList list;
  std::size_t bytes = 0;
  for (const auto& [name, room] : rooms_) {
    list.playersInRooms += static_cast<std::int32_t>(room->ActiveCount());
    if (!room->Options().isVisible || room->Empty()) continue;
    protocol::RoomInfo info = room->Listing();
    const std::size_t size = name.size() + 16 + room->ListingBytes();
    // Skips this room but goes on, as a smaller one may fit: with 262000 of 262144 bytes used, a
    // room of 200 is left out and one of 100 still goes in.
    if (bytes + size > config_.maxRoomListBytes) continue;
    bytes += size;
    list.rooms.push_back(std::move(info));
  }
  // Computed before other processes' rooms are added, so both numbers are local: 10 sessions with
  // 4 active in rooms leave 6.
  list.playersOnMaster = static_cast<std::int32_t>(sessions_.size()) - list.playersInRooms;
  AddOthersToList(list, bytes);
  return list;
}

}  // namespace brimhold::server
