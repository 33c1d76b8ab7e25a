// The lobby's side of a registry shared with other processes: names claimed across them,
// random matches claimed once for all, their rooms in the list, joins redirected to the
// owner, friends found anywhere. The registry answers later; the session that asked may be
// gone by then.
#include <openssl/sha.h>

#include "platform/log/log.h"
#include "server/lobby.h"

namespace brimhold::server {

using protocol::ErrorCode;
using protocol::OpCode;

namespace {
// The attempt with this number is the last: a made-up name found taken then is refused with
// GameIdAlreadyExists.
constexpr int kNameAttempts = 8;  // made-up names tried against the registry
const Refusal kOutOfReach{ErrorCode::ServerFull, "the shared lobby cannot be reached; try again"};

// True when each expected entry is present in the room with an equal value. Further properties of
// the room don't matter: {map: 2} matches a room with {map: 2, mode: 1}. An empty table matches
// every room.
bool Matches(const protocol::RoomInfo& info, const PropertyTable& expected) {
  for (const auto& e : expected.Entries()) {
    const Value* v = info.properties.Find(e.key);
    if (!v || !(*v == e.value)) return false;
  }
  return true;
}
}  // namespace

// The match key names what the players asked for: the digest of the expected properties.
std::string Lobby::MatchKey(const PropertyTable& expected) {
  // Players meet only if their tables encode to the same bytes, since the digest is taken over the
  // encoded message.
  const auto bytes = protocol::EncodeMessage(protocol::JoinRandomRoom{expected});
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(bytes.data(), bytes.size(), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // The first 16 bytes of the digest make a key of 32 characters; a byte 0x3f adds "3f", the high
  // half first.
  for (int i = 0; i < 16; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

// Empty for a room that was not made for a random match.
std::string Lobby::MatchOf(const std::string& room) const {
  const auto found = matchKeys_.find(room);
  return found == matchKeys_.end() ? std::string{} : found->second;
}

// Asks the registry (call(done)) for the session, and continues with then(session, answer)
// if the session is still there and not in a room.
template <class T, class Call, class Then> void Lobby::Ask(Session& session, Call call, Then then) {
  // Counted before the call, so an answer given within it still balances. Empty() stays false
  // while this is above zero, which matters because the callback holds a plain pointer to the
  // lobby.
  ++awaiting_;
  session.awaitingRegistry = true;
  // The serial is kept and not the Session pointer: the session may be destroyed before the answer
  // arrives. If no session has the serial any more, the answer is dropped.
  call([this, serial = session.serial, then = std::move(then)](T answer) mutable {
    --awaiting_;
    for (Session* s : sessions_)
      if (s->serial == serial) {
        // Cleared before then runs, because then may Ask again and set it anew. A session that
        // entered a room meanwhile is released too, but its answer goes no further.
        s->awaitingRegistry = false;
        if (!s->room) then(*s, std::move(answer));
        return;
      }
  });
}

// Ends a request that was answered late. Success sends nothing from here; a refusal goes through
// late_ when there is one, else as a plain OpFailed that carries the code's own text and not the
// detail in result.
void Lobby::Finish(Session& session, OpCode request, const Refusal& result) {
  if (result.Ok()) return;
  if (late_) return late_(session, request, result);
  out_.Send(session.peer, protocol::kReliableChannel,
            protocol::EncodeMessage(protocol::OpFailed{request, result.code, protocol::ToString(result.code)}));
}

// Claims the name across processes first and makes the room only once the claim is held, so two
// processes can't both create it. The answer may come much later, so the room is made at nowMs_.
void Lobby::ClaimAndCreate(Session& session, protocol::CreateRoom request, bool named, int attempt) {
  // Copied because request is moved into the continuation before the claim is sent.
  const std::string name = request.name;
  Ask<ClaimResult>(
      session, [&](auto done) { registry_->Claim(scope_, name, std::move(done)); },
      [this, request = std::move(request), named, attempt](Session& s, ClaimResult result) mutable {
        if (result == ClaimResult::OutOfReach) return Finish(s, OpCode::CreateRoom, kOutOfReach);
        if (result == ClaimResult::Claimed)
          return Finish(s, OpCode::CreateRoom, MakeRoom(s, std::move(request), nowMs_));
        // A made-up name that another process holds is made up again.
        if (named || attempt == kNameAttempts) return Finish(s, OpCode::CreateRoom, {ErrorCode::GameIdAlreadyExists});
        request.name = UniqueRoomName();
        ClaimAndCreate(s, std::move(request), named, attempt + 1);
      });
}

// Claims the match and the room name in one call. The answer names the room that serves the match:
// one elsewhere (redirect), one already held here (enter it), or the name just offered (make it).
// A taken name is made up again, as in ClaimAndCreate.
void Lobby::ClaimMatch(Session& session, protocol::CreateRoom request, const std::string& matchKey, bool named,
                       int attempt) {
  // Name and seats are read before request is moved into the continuation.
  const std::string name = request.name;
  const int seats = request.options.maxPlayers;
  Ask<MatchAnswer>(
      session, [&](auto done) { registry_->ClaimMatch(scope_, matchKey, name, seats, std::move(done)); },
      [this, request = std::move(request), matchKey, named, attempt](Session& s, MatchAnswer answer) mutable {
        constexpr OpCode kAsked = OpCode::JoinOrCreateRoom;
        if (answer.result == ClaimResult::OutOfReach) return Finish(s, kAsked, kOutOfReach);
        if (answer.result == ClaimResult::Taken) {
          if (named || attempt == kNameAttempts) return Finish(s, kAsked, {ErrorCode::GameIdAlreadyExists});
          request.name = UniqueRoomName();
          return ClaimMatch(s, std::move(request), matchKey, named, attempt + 1);
        }
        if (answer.owner != registry_->Address()) return Redirect(s, kAsked, answer.owner, answer.room);
        if (answer.room != request.name) {  // a room this process made for the match
          const auto found = rooms_.find(answer.room);
          // The registry can still name a room that has been dropped here, so the lookup may fail.
          if (found == rooms_.end()) return Finish(s, kAsked, {ErrorCode::GameDoesNotExist});
          if (found->second->IsFull()) return Finish(s, kAsked, {ErrorCode::GameFull});
          return Finish(s, kAsked, Enter(s, *found->second, false, nowMs_));
        }
        const Refusal made = MakeRoom(s, std::move(request), nowMs_);
        // Recorded only once the room exists; OwnListing publishes the key with the room. The name
        // comes from the answer because request has been moved from.
        if (made.Ok()) matchKeys_[answer.room] = matchKey;
        Finish(s, kAsked, made);
      });
}

// Gets a ticket tied to this room and user, then tells the client which process to go to and which
// request that answers. Owner and room are copied into the continuation, as the caller's strings
// may be gone when the ticket arrives.
void Lobby::Redirect(Session& session, OpCode request, const std::string& owner, const std::string& room) {
  Ask<std::string>(
      session, [&](auto done) { registry_->IssueTicket(scope_, room, session.userId, std::move(done)); },
      [this, request, owner, room](Session& s, const std::string& ticket) {
        if (ticket.empty())
          return Finish(s, request, {ErrorCode::GameDoesNotExist, "the room's server cannot be reached"});
        out_.Send(s.peer, protocol::kReliableChannel,
                  protocol::EncodeMessage(protocol::Redirect{request, owner, room, ticket}));
      });
}

// Returns Ok as soon as the question is sent; the outcome follows through Finish or Redirect.
Refusal Lobby::JoinElsewhere(Session& session, const std::string& name) {
  if (!registry_) return {ErrorCode::GameDoesNotExist};
  Ask<std::optional<std::string>>(
      session, [&](auto done) { registry_->OwnerOf(scope_, name, std::move(done)); },
      [this, name](Session& s, const std::optional<std::string>& owner) {
        // An entry that names this process is refused like a missing one: a redirect would only
        // lead the client back here.
        if (!owner || *owner == registry_->Address()) return Finish(s, OpCode::JoinRoom, {ErrorCode::GameDoesNotExist});
        Redirect(s, OpCode::JoinRoom, *owner, name);
      });
  return {};
}

// Searches the listing kept from the last sync, so it asks the registry for nothing but the
// ticket. The first room that fits wins. The listing may be out of date, and the owner checks the
// room again when the ticket is used.
Refusal Lobby::JoinRandomElsewhere(Session& session, const PropertyTable& expected, OpCode asked) {
  for (const ListedRoom& room : others_.rooms) {
    const auto& info = room.info;
    if (info.isOpen && room.isVisible && room.activeCount > 0 && info.playerCount < info.maxPlayers &&
        Matches(info, expected)) {
      Redirect(session, asked, room.owner, info.name);
      return {};
    }
  }
  return {ErrorCode::NoRandomMatchFound};
}

Refusal Lobby::JoinWithTicket(Session& session, const protocol::JoinWithTicket& request, std::uint32_t) {
  // Checked before the ticket is redeemed, so a busy or draining refusal doesn't touch it.
  if (const Refusal closed = Closed(session); !closed.Ok()) return closed;
  if (!registry_) return {ErrorCode::RejoinRefused, "the ticket is unknown, used up or for another room"};
  Ask<bool>(
      session,
      [&](auto done) {
        registry_->RedeemTicket(scope_, request.name, session.userId, request.ticket, std::move(done));
      },
      [this, name = request.name](Session& s, bool valid) {
        if (!valid)
          return Finish(s, OpCode::JoinWithTicket,
                        {ErrorCode::RejoinRefused, "the ticket is unknown, used up or for another room"});
        EnterWithTicket(s, name);
      });
  return {};
}

// The room may have closed, filled up or gone since the ticket was issued, so each is checked
// again. Only rooms of this process are looked up.
void Lobby::EnterWithTicket(Session& session, const std::string& name) {
  const auto found = rooms_.find(name);
  if (found == rooms_.end()) return Finish(session, OpCode::JoinWithTicket, {ErrorCode::GameDoesNotExist});
  Room& room = *found->second;
  if (!room.Options().isOpen) return Finish(session, OpCode::JoinWithTicket, {ErrorCode::GameClosed});
  if (room.IsFull()) return Finish(session, OpCode::JoinWithTicket, {ErrorCode::GameFull});
  Finish(session, OpCode::JoinWithTicket, Enter(session, room, false, nowMs_));
}

// Replaces the whole of info on a match and leaves it as it was otherwise.
bool Lobby::FindFriendElsewhere(protocol::FriendInfo& info) const {
  for (const protocol::FriendInfo& player : others_.players)
    if (player.userId == info.userId) {
      info = player;
      return true;
    }
  return false;
}

// Needs a registry, for the address; SyncRegistry checks that before it calls.
LobbyListing Lobby::OwnListing() const {
  LobbyListing listing;
  for (const auto& [name, room] : rooms_) {
    const auto& options = room->Options();
    // A draining server's rooms are listed but sent nobody new.
    const bool visible = options.isVisible && !room->Empty();
    listing.rooms.push_back(
        {room->Listing(), visible, static_cast<std::int32_t>(room->ActiveCount()), registry_->Address(), MatchOf(name),
         visible && options.isOpen && !room->IsFull() && room->ActiveCount() > 0 && !usage_.draining});
  }
  // Sessions outside a room are listed too, with an empty room name; AddOthersToList tells the two
  // apart by it.
  for (const Session* s : sessions_) listing.players.push_back({s->userId, true, s->room ? s->room->Name() : ""});
  return listing;
}

void Lobby::SyncRegistry(std::uint32_t nowMs) {
  // One sync at a time. The signed difference keeps working when the clock wraps: at nowMs 5 with
  // nextSyncMs_ 4294967290 it is 11, so the sync is due.
  if (!registry_ || syncing_ || static_cast<std::int32_t>(nowMs - nextSyncMs_) < 0) return;
  nextSyncMs_ = nowMs + TimingFor(config_.registryExpiryMs).refreshMs;
  syncing_ = true;
  ++awaiting_;
  registry_->Sync(scope_, OwnListing(), [this](std::optional<LobbyListing> read) {
    --awaiting_;
    syncing_ = false;
    // A failed read empties the listing, so rooms of processes out of reach are neither shown nor
    // redirected to.
    LobbyListing others = read ? std::move(*read) : LobbyListing{};
    protocol::RoomList seen;
    for (const ListedRoom& room : others.rooms) seen.rooms.push_back(room.info);
    // All players are counted together here: seen is only compared with the last sync and never
    // sent.
    seen.playersInRooms = static_cast<std::int32_t>(others.players.size());
    auto bytes = protocol::EncodeMessage(seen);
    // Only a difference marks the list as changed, so an unchanged sync causes no push to lobby
    // members.
    if (bytes != othersSeen_) listChanged_ = true;
    othersSeen_ = std::move(bytes);
    others_ = std::move(others);
  });
}

void Lobby::AddOthersToList(protocol::RoomList& list, std::size_t& bytes) const {
  // Counted before the caps below apply, so the totals include players whose rooms don't fit in
  // the list.
  for (const protocol::FriendInfo& player : others_.players)
    ++(player.roomName.empty() ? list.playersOnMaster : list.playersInRooms);
  for (const ListedRoom& room : others_.rooms) {
    if (list.rooms.size() >= protocol::kMaxListElements) return;
    // An estimate, not the encoded size: a name of 10 bytes and a property Size() of 3 count as 10
    // + 16 + 96 = 122. bytes carries on from what the caller has already used.
    const std::size_t size = room.info.name.size() + 16 + room.info.properties.Size() * 32;
    // A room too large for what is left is passed over, as a smaller one after it may still fit.
    if (bytes + size > config_.maxRoomListBytes) continue;
    bytes += size;
    list.rooms.push_back(room.info);
  }
}

}  // namespace brimhold::server
