// The lobby's side of a registry shared with other processes: names claimed across them,
// their rooms in the list, joins redirected to the owner, friends found anywhere.
#include "platform/log/log.h"
#include "server/lobby.h"

namespace brimhold::server {

using protocol::ErrorCode;

namespace {

// Each expected entry must be in the room's properties with an equal value. A missing key refuses
// the room, and an empty table matches every room.
bool Matches(const protocol::RoomInfo& info, const PropertyTable& expected) {
  for (const auto& e : expected.Entries()) {
    const Value* v = info.properties.Find(e.key);
    if (!v || !(*v == e.value)) return false;
  }
  return true;
}
}  // namespace

bool Lobby::ClaimName(const std::string& name) { return !registry_ || registry_->Claim(scope_, name); }

// Needs registry_ to be set, which is not checked here. The ticket is bound to this room and
// userId, and without one nothing is sent. An empty Refusal means the redirect went out, not that
// the player has joined.
Refusal Lobby::Redirect(Session& session, protocol::OpCode request, const std::string& owner, const std::string& room) {
  const std::string ticket = registry_->IssueTicket(scope_, room, session.userId);
  if (ticket.empty()) return {ErrorCode::GameDoesNotExist, "the room's server cannot be reached"};
  out_.Send(session.peer, protocol::kReliableChannel,
            protocol::EncodeMessage(protocol::Redirect{request, owner, room, ticket}));
  return {};
}

Refusal Lobby::JoinElsewhere(Session& session, const std::string& name) {
  if (!registry_) return {ErrorCode::GameDoesNotExist};
  const auto owner = registry_->OwnerOf(scope_, name);
  // A redirect to this process's own address would only bring the player back here, so that name
  // is refused too.
  if (!owner || *owner == registry_->Address()) return {ErrorCode::GameDoesNotExist};
  return Redirect(session, protocol::OpCode::JoinRoom, *owner, name);
}

// Works from others_, the copy of the last sync, so a room may have filled or closed since; its
// owner checks again in JoinWithTicket. The first match decides: if its ticket fails, no other
// room is tried.
Refusal Lobby::JoinRandomElsewhere(Session& session, const PropertyTable& expected, protocol::OpCode asked) {
  for (const ListedRoom& room : others_.rooms) {
    const auto& info = room.info;
    if (info.isOpen && room.isVisible && room.activeCount > 0 && info.playerCount < info.maxPlayers &&
        Matches(info, expected))
      return Redirect(session, asked, room.owner, info.name);
  }
  return {ErrorCode::NoRandomMatchFound};
}

Refusal Lobby::JoinWithTicket(Session& session, const protocol::JoinWithTicket& request, std::uint32_t nowMs) {
  if (session.room) return {ErrorCode::AlreadyInRoom};
  // Redeeming spends the ticket, so the test for a player already in a room comes first. A later
  // refusal such as GameFull does not give the ticket back.
  if (!registry_ || !registry_->RedeemTicket(scope_, request.name, session.userId, request.ticket))
    return {ErrorCode::RejoinRefused, "the ticket is unknown, used up or for another room"};
  const auto found = rooms_.find(request.name);
  if (found == rooms_.end()) return {ErrorCode::GameDoesNotExist};
  Room& room = *found->second;
  if (!room.Options().isOpen) return {ErrorCode::GameClosed};
  if (room.IsFull()) return {ErrorCode::GameFull};
  return Enter(session, room, false, nowMs);
}

bool Lobby::FindFriendElsewhere(protocol::FriendInfo& info) const {
  for (const protocol::FriendInfo& player : others_.players)
    if (player.userId == info.userId) {
      info = player;
      return true;
    }
  return false;
}

// Hidden and empty rooms are listed too, with isVisible false, because publishing a room can also
// renew the claim on its name.
LobbyListing Lobby::OwnListing() const {
  LobbyListing listing;
  for (const auto& [name, room] : rooms_)
    listing.rooms.push_back({room->Listing(), room->Options().isVisible && !room->Empty(),
                             static_cast<std::int32_t>(room->ActiveCount()), registry_->Address()});
  for (const Session* s : sessions_) listing.players.push_back({s->userId, true, s->room ? s->room->Name() : ""});
  return listing;
}

void Lobby::SyncRegistry(std::uint32_t nowMs) {
  // The signed difference survives the wrap of the 32-bit clock: with nextSyncMs_ at 4294967290
  // and nowMs at 5 it is 11, so the sync is due.
  if (!registry_ || static_cast<std::int32_t>(nowMs - nextSyncMs_) < 0) return;
  nextSyncMs_ = nowMs + TimingFor(config_.registryExpiryMs).refreshMs;
  LobbyListing others;
  if (registry_->Reachable(nowMs)) {
    registry_->Publish(scope_, OwnListing());
    others = registry_->Others(scope_);
  }
  // An encoded copy serves to detect changes. The count takes in all the others' players, in a
  // room or not, so a change in their number alone alters the bytes.
  protocol::RoomList seen;
  for (const ListedRoom& room : others.rooms) seen.rooms.push_back(room.info);
  seen.playersInRooms = static_cast<std::int32_t>(others.players.size());
  auto bytes = protocol::EncodeMessage(seen);
  if (bytes != othersSeen_) listChanged_ = true;
  othersSeen_ = std::move(bytes);
  // Replaced even when the bytes are equal, since owners and the players' rooms are not part of
  // that comparison. Out of reach, this empties the copy.
  others_ = std::move(others);
}

void Lobby::AddOthersToList(protocol::RoomList& list, std::size_t& bytes) const {
  for (const protocol::FriendInfo& player : others_.players)
    ++(player.roomName.empty() ? list.playersOnMaster : list.playersInRooms);
  for (const ListedRoom& room : others_.rooms) {
    if (list.rooms.size() >= protocol::kMaxListElements) return;
    // An estimate, not the encoded size: a 10-byte name with a Size() of 3 counts as 10 + 16 + 96
    // = 122. A room over the budget is passed over, as a smaller one may still fit.
    const std::size_t size = room.info.name.size() + 16 + room.info.properties.Size() * 32;
    if (bytes + size > config_.maxRoomListBytes) continue;
    bytes += size;
    list.rooms.push_back(room.info);
  }
}

}  // namespace brimhold::server
