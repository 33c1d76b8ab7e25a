/*
 * Keeps one room's state: its members, properties, cache of messages to replay and pending stream
 * data. A request from a seated session is checked against rights, budgets and the optional guard,
 * then changes the state and goes out as encoded messages; a Refusal tells the caller why it did
 * not. Byte counts pass through SetPropertyBytes, AddToCache and EraseFromCache, which keep the
 * room's totals in step with the server-wide usage_. Join and Rejoin tie a session to a member,
 * and Leave undoes that. Stream data waits in QueueStreams' list until FlushStreams sends it in
 * batches for each member.
 */
#include "server/room.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "platform/log/log.h"
#include "platform/net/protocol/stream_delta.h"

namespace brimhold::server {

using protocol::EncodeMessage;
using protocol::ErrorCode;
using protocol::ReceiverGroup;

namespace {
constexpr std::size_t kMaxTemplateName = 64;
constexpr std::size_t kMaxMethodName = 64;
// The largest message a client decodes: a welcome past it could never arrive.
const std::size_t kMaxDeliverableBytes = wire::DecodeLimits{}.maxTotalBytes;

// Measures a field by encoding it into a throwaway writer, so the budgets count wire bytes, not
// memory. A call costs a full encode, so keep the result where it is needed twice.
template <class T> std::size_t EncodedSize(const T& field) {
  wire::Writer writer;
  protocol::FieldWriter fields(writer);
  fields(field);
  return writer.Bytes().size();
}

// A call's method name as the game names its calls: letters, digits and underscores, so
// that no name carries a line break or an escape sequence into a receiver's log.
bool IsPlainName(const std::string& name) {
  // Explicit ranges, unlike std::isalnum, do not depend on the locale and accept negative char
  // values. An empty name fails, and so does one of 65 characters.
  return !name.empty() && name.size() <= kMaxMethodName && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool Contains(const std::vector<std::string>& keys, const PropertyKey& key) {
  const std::string* name = key.AsString();
  // A key that is not a string has no name to compare and counts as unlisted; for memberKeys that
  // leaves it to the master client.
  return name && std::find(keys.begin(), keys.end(), *name) != keys.end();
}
}  // namespace

Room::Room(std::string name, protocol::RoomOptions options, const ServerConfig& config, Outbox& out, ServerUsage& usage)
    : name_(std::move(name)), options_(std::move(options)), config_(config), out_(out), usage_(usage) {
  // The starting properties count towards usage_ at once, since the destructor gives back
  // propertyBytes_ in full. The options are not checked here; that is CheckOptions' work.
  SetPropertyBytes(EncodedSize(options_.properties));
}

// The room's whole share goes back to the server-wide count; without this, closed rooms would go
// on using up the storage budget.
Room::~Room() { usage_.storedBytes -= cacheBytes_ + propertyBytes_; }

// Judges the options by the arguments alone and returns the first limit broken, or an empty
// Refusal when all hold. A size exactly at its limit passes. The lobby total counts just the
// listed keys that have a property: a 10-byte value under a 4-character key adds 14.
Refusal Room::CheckOptions(const protocol::RoomOptions& options, const ServerConfig& config) {
  if (options.playerTtlMs < 0) return {ErrorCode::InvalidRequest, "negative time to live"};
  if (options.properties.Size() > config.maxPropertiesPerTable ||
      options.lobbyKeys.size() > config.maxPropertiesPerTable ||
      options.memberKeys.size() > config.maxPropertiesPerTable)
    return {ErrorCode::LimitReached, "too many properties"};
  for (const auto& entry : options.properties.Entries())
    if (EncodedSize(entry.value) > config.maxValueBytes)
      return {ErrorCode::LimitReached, "a property value is over its byte budget"};
  if (EncodedSize(options.properties) > config.maxTableBytes)
    return {ErrorCode::LimitReached, "the room's properties are over their byte budget"};
  std::size_t lobbyBytes = 0;
  for (const std::string& key : options.lobbyKeys)
    if (const Value* v = options.properties.Find(key)) {
      const std::size_t size = EncodedSize(*v);
      if (size > config.maxLobbyValueBytes)
        return {ErrorCode::LimitReached, "a lobby-visible value is over its byte budget"};
      lobbyBytes += size + key.size();
    }
  if (lobbyBytes > config.maxLobbyBytesPerRoom)
    return {ErrorCode::LimitReached, "the lobby-visible values are over their byte budget"};
  return {};
}

// Slots kept for a rejoin are left out here, while Listing counts them.
std::size_t Room::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(members_.begin(), members_.end(), [](const Member& m) { return m.Active(); }));
}

// Returns null for an unknown actor. The pointer should not be kept across a change to members_.
const Room::Member* Room::FindMember(std::int32_t actor) const {
  for (const Member& m : members_)
    if (m.actor == actor) return &m;
  return nullptr;
}

Room::Member* Room::Find(std::int32_t actor) { return const_cast<Member*>(std::as_const(*this).FindMember(actor)); }

Room::Member* Room::FindByToken(const std::string& token) {
  // No token sent means no match, whatever the slots hold.
  if (token.empty()) return nullptr;
  for (Member& m : members_)
    if (m.rejoinToken == token) return &m;
  return nullptr;
}

Room::Member* Room::FindInactiveUser(const std::string& userId) {
  if (userId.empty()) return nullptr;  // nameless players are not one user
  for (Member& m : members_)
    if (!m.Active() && m.userId == userId) return &m;
  return nullptr;
}

protocol::RoomInfo Room::Listing() const {
  protocol::RoomInfo info;
  info.name = name_;
  // Inactive slots count too, as they hold a place. The figure stops at 255 because the field is
  // one byte: 256 members would otherwise wrap to 0.
  info.playerCount = static_cast<std::uint8_t>(std::min<std::size_t>(members_.size(), 255));
  info.maxPlayers = options_.maxPlayers;
  info.isOpen = options_.isOpen;
  for (const std::string& key : options_.lobbyKeys)
    if (const Value* v = options_.properties.Find(key)) info.properties.Set(key, *v);
  return info;
}

// Reads the flag and clears it, so a change is reported to one caller; a second call right after
// returns false.
bool Room::TakeListingChanged() {
  const bool changed = listingChanged_;
  listingChanged_ = false;
  return changed;
}

std::int32_t Room::NextActor() {
  // Actor numbers only grow, so none is reused within a room; 777 means "no player".
  ++lastActor_;
  if (lastActor_ == protocol::kNoPlayerActor) ++lastActor_;
  return lastActor_;
}

// Builds 32 hex digits from four draws of the random device, each padded to 8 digits: 0x2a becomes
// 0000002a. The ninth byte of part holds the terminator.
std::string Room::MakeToken() {
  static thread_local std::random_device device;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
    token += part;
  }
  return token;
}

// This description goes to other members, so the rejoin token is left out; MakeWelcome sends that
// to its holder alone.
protocol::MemberInfo Room::Info(const Member& m) const {
  return {m.actor, m.nickname, m.userId, m.properties, m.Active()};
}

void Room::SendTo(const Member& member, const std::vector<std::uint8_t>& bytes) {
  // Leave nulls the session of a kept slot, so the check must come before the dereference.
  // Messages for an inactive member are dropped, not saved; a rejoin brings the current state
  // instead.
  if (member.Active()) out_.Send(member.session->peer, protocol::kReliableChannel, bytes);
}

void Room::Broadcast(const std::vector<std::uint8_t>& bytes, std::int32_t except) {
  for (const Member& m : members_)
    if (m.actor != except) SendTo(m, bytes);
}

// Picks the receivers by group and sends them the same encoded bytes. The target list matters for
// the Targets group alone; there the loop runs over the members, so an actor listed twice gets one
// copy and an unknown one is passed over.
void Room::Deliver(ReceiverGroup group, const std::vector<std::int32_t>& targets, std::int32_t sender,
                   const std::vector<std::uint8_t>& bytes) {
  switch (group) {
    case ReceiverGroup::All:
      Broadcast(bytes);
      break;
    case ReceiverGroup::Others:
      Broadcast(bytes, sender);
      break;
    case ReceiverGroup::MasterClient:
      if (const Member* m = FindMember(master_)) SendTo(*m, bytes);
      break;
    case ReceiverGroup::Targets:
      for (const Member& m : members_)
        if (std::find(targets.begin(), targets.end(), m.actor) != targets.end()) SendTo(m, bytes);
      break;
  }
}

// ---- membership ----

Refusal Room::Join(Session& session, bool created, std::uint32_t) {
  // One slot per user: coming back without the token gives up the old inactive slot.
  if (Member* old = FindInactiveUser(session.userId)) RemoveMember(old->actor);
  // The member enters the list before the welcome is built, because MakeWelcome describes everyone
  // in members_. If the message turns out too big, the entry and its bytes are taken back before
  // anyone has heard of the new member.
  Member member;
  member.actor = NextActor();
  member.nickname = session.nickname;
  member.userId = session.userId;
  member.rejoinToken = MakeToken();
  // The empty table's size is counted from the start, so that RemoveMember can later subtract the
  // member's figure in full.
  member.propertyBytes = EncodedSize(member.properties);
  SetPropertyBytes(propertyBytes_ + member.propertyBytes);
  members_.push_back(std::move(member));
  auto joined = EncodeMessage(MakeWelcome(members_.back(), created));
  if (joined.size() > kMaxDeliverableBytes) {
    SetPropertyBytes(propertyBytes_ - members_.back().propertyBytes);
    members_.pop_back();
    LogWarning("room " + name_ + " refused a joiner: its state does not fit one message");
    return {ErrorCode::LimitReached, "the room's state is too big to send"};
  }
  Seat(members_.back(), session, std::move(joined));
  return {};
}

// Gives a slot back to the holder of its token, with its actor number, properties and cached items
// intact. The token changes on success, so the one just used stops working.
Refusal Room::Rejoin(Session& session, const std::string& token, std::uint32_t) {
  Member* member = FindByToken(token);
  // A token works only for the user it was issued to.
  if (!member || member->userId != session.userId) return {ErrorCode::RejoinRefused};
  // The welcome has to carry the new token, so it is set before encoding. If the message is
  // refused the old one comes back, and the copy the client holds still works.
  const std::string previousToken = member->rejoinToken;
  member->rejoinToken = MakeToken();
  auto joined = EncodeMessage(MakeWelcome(*member, false));
  if (joined.size() > kMaxDeliverableBytes) {
    member->rejoinToken = previousToken;
    return {ErrorCode::LimitReached, "the room's state is too big to send"};
  }
  if (member->Active()) {
    // The old connection has not timed out here yet: the token holder takes the slot over.
    Session& old = *member->session;
    // The old session is cut loose before the slot moves: with a null room and actor 0 it no
    // longer stands for this member.
    old.room = nullptr;
    old.actor = 0;
    old.closing = true;
    out_.Disconnect(old.peer, protocol::DisconnectCause::DisconnectByServerLogic);
  }
  member->nickname = session.nickname;
  Seat(*member, session, std::move(joined));
  return {};
}

// Ties slot and session to each other, then announces the player. The master is settled first, and
// the welcome and the cache go out before the PlayerJoined broadcast, which skips the member
// itself.
void Room::Seat(Member& member, Session& session, std::vector<std::uint8_t> joined) {
  member.session = &session;
  member.streamAcks = {};  // what an earlier seat acknowledged says nothing of this one
  session.room = this;
  session.actor = member.actor;
  if (master_ == 0) master_ = member.actor;
  listingChanged_ = true;
  Welcome(member, std::move(joined));
  Broadcast(EncodeMessage(protocol::PlayerJoined{Info(member)}), member.actor);
}

protocol::JoinedRoom Room::MakeWelcome(const Member& member, bool created) const {
  protocol::JoinedRoom joined;
  joined.name = name_;
  joined.actor = member.actor;
  joined.rejoinToken = member.rejoinToken;
  joined.created = created;
  // With no master yet, Seat gives this member the role right after, so the welcome names it
  // already.
  joined.masterActor = master_ == 0 ? member.actor : master_;
  joined.options = options_;
  for (const Member& m : members_) joined.members.push_back(Info(m));
  return joined;
}

// Tells a (re)joining member the room's state, then replays the cache, all before any live
// traffic, which follows on the same ordered channel.
void Room::Welcome(Member& member, std::vector<std::uint8_t> joined) {
  SendTo(member, joined);
  for (const CachedItem& item : cache_) SendTo(member, item.bytes);
}

void Room::Leave(Session& session, bool keepSlot, std::uint32_t nowMs) {
  // Looked up before the session's actor number is cleared, as the search needs it.
  Member* member = Find(session.actor);
  session.room = nullptr;
  session.actor = 0;
  // A slot that another session has taken over is left as it is; just the session seated in it can
  // give it up.
  if (!member || member->session != &session) return;
  const std::int32_t actor = member->actor;
  // A kept slot holds its place, properties and cached items until ExpireInactive removes it. With
  // a time to live of 0 the member goes at once, whatever keepSlot says.
  if (keepSlot && options_.playerTtlMs > 0) {
    member->session = nullptr;
    member->inactiveSinceMs = nowMs;
    Broadcast(EncodeMessage(protocol::PlayerLeft{actor, true}));
  } else {
    RemoveMember(actor);
  }
  listingChanged_ = true;
  // Runs once the member is inactive or gone, so the election cannot pick it again.
  if (master_ == actor) ElectMaster();
}

// Removes the slots whose time to live has run out. No election is needed, since Leave has already
// moved the master role off a member that became inactive.
void Room::ExpireInactive(std::uint32_t nowMs) {
  std::vector<std::int32_t> expired;
  // Unsigned subtraction gives the right age even when the clock wraps: from 4294967290 to 10 it
  // is 16 ms. The actors are collected first because RemoveMember changes members_.
  for (const Member& m : members_)
    if (!m.Active() && nowMs - m.inactiveSinceMs >= static_cast<std::uint32_t>(options_.playerTtlMs))
      expired.push_back(m.actor);
  for (std::int32_t actor : expired) RemoveMember(actor);
  if (!expired.empty()) listingChanged_ = true;
}

// Takes a member out for good. Its cache and property bytes are settled while it can still be
// found, since both steps look it up, and PlayerLeft goes out after the erase. Without
// cleanupCacheOnLeave its cached items stay for late joiners, under a sender who is no longer a
// member.
void Room::RemoveMember(std::int32_t actor) {
  if (options_.cleanupCacheOnLeave) RemoveCacheOf(actor);
  if (const Member* m = FindMember(actor)) SetPropertyBytes(propertyBytes_ - m->propertyBytes);
  std::erase_if(members_, [actor](const Member& m) { return m.actor == actor; });
  if (guard_) guard_->OnMemberLeft(actor);
  Broadcast(EncodeMessage(protocol::PlayerLeft{actor, false}));
}

void Room::RemoveCacheOf(std::int32_t actor) {
  // Collected first because RemoveView erases from viewOwners_. Sorting makes the Destroyed
  // messages go out by ascending view id.
  std::vector<std::int32_t> views;
  for (const auto& [viewId, owner] : viewOwners_)
    if (owner == actor) views.push_back(viewId);
  std::sort(views.begin(), views.end());
  for (std::int32_t viewId : views) {
    RemoveView(viewId);
    Broadcast(EncodeMessage(protocol::Destroyed{viewId}), actor);
  }
  // What remains is items outside the member's own views, such as its events and its buffered
  // calls on scene views. The scan is skipped when the member's byte count is 0; with no member
  // there is no count to go by, so the cache is searched.
  if (const Member* m = FindMember(actor); !m || m->cachedBytes > 0)
    EraseFromCache([actor](const CachedItem& item) { return item.sender == actor; });
}

// Picks the active member with the lowest actor number. With nobody active master_ stays 0 and
// nothing is sent; the next member seated takes the role.
void Room::ElectMaster() {
  const std::int32_t previous = master_;
  master_ = 0;
  for (const Member& m : members_)  // ascending: the first active is the lowest
    if (m.Active()) {
      master_ = m.actor;
      break;
    }
  if (master_ != previous && master_ != 0) Broadcast(EncodeMessage(protocol::MasterChanged{master_}));
}

// ---- properties ----

void Room::SetPropertyBytes(std::size_t bytes) {
  // Takes the old share out and puts the new one in: with 1000 stored and this room going from 200
  // to 260, the server count becomes 1060. propertyBytes_ is overwritten last, as the sum uses its
  // old value.
  usage_.storedBytes = usage_.storedBytes - propertyBytes_ + bytes;
  propertyBytes_ = bytes;
}

// Counts as CheckOptions does, key length included, so a table is measured the same way at
// creation and after a change.
std::size_t Room::LobbyBytes(const PropertyTable& table) const {
  std::size_t bytes = 0;
  for (const std::string& key : options_.lobbyKeys)
    if (const Value* v = table.Find(key)) bytes += EncodedSize(*v) + key.size();
  return bytes;
}

// Room properties are the master client's, but for the keys the room opened to everyone.
bool Room::MayWriteRoomKeys(const Session& sender, const PropertyTable& changes) const {
  if (sender.actor == master_) return true;
  // One key outside memberKeys refuses the whole change, even when the others are open to
  // everyone.
  for (const auto& entry : changes.Entries())
    if (!Contains(options_.memberKeys, entry.key)) return false;
  return true;
}

// Builds the result on a copy and moves it in at the end, so a refusal leaves the table and the
// counts as they were. A null value removes its key. The table limits are judged on the result, so
// one request may remove a key from a full table and add another.
Refusal Room::ApplyProperties(PropertyTable& table, const PropertyTable& changes, bool roomTable) {
  PropertyTable result = table;
  for (const auto& entry : changes.Entries()) {
    if (entry.value.IsNull()) {
      result.Remove(entry.key);
      continue;
    }
    const std::size_t size = EncodedSize(entry.value);
    if (size > config_.maxValueBytes) return {ErrorCode::LimitReached, "a property value is over its byte budget"};
    if (roomTable && Contains(options_.lobbyKeys, entry.key) && size > config_.maxLobbyValueBytes)
      return {ErrorCode::LimitReached, "a lobby-visible value is over its byte budget"};
    result.Set(entry.key, entry.value);
  }
  if (result.Size() > config_.maxPropertiesPerTable) return {ErrorCode::LimitReached, "too many properties"};
  const std::size_t before = EncodedSize(table), after = EncodedSize(result);
  if (after > config_.maxTableBytes) return {ErrorCode::LimitReached, "the properties are over their byte budget"};
  if (roomTable && LobbyBytes(result) > config_.maxLobbyBytesPerRoom)
    return {ErrorCode::LimitReached, "the lobby-visible values are over their byte budget"};
  // The room's total with this table's share replaced: 900 in all, with the table going from 100
  // to 150, gives 950. This limit and the next apply to growth alone, so a room already over
  // budget can still shrink its tables.
  const std::size_t roomBytes = propertyBytes_ - before + after;
  if (after > before && roomBytes > config_.maxRoomPropertyBytes)
    return {ErrorCode::LimitReached, "the room's properties are over their byte budget"};
  if (after > before && usage_.storedBytes + (after - before) > config_.maxStoredBytes)
    return {ErrorCode::ServerFull, "the server's storage budget is used up"};
  table = std::move(result);
  SetPropertyBytes(roomBytes);
  return {};
}

// Needs a sender seated in this room, since its member supplies the table for a player's own
// properties. Rights are tested before the guard, so a request that lacks them earns no strike.
Refusal Room::SetProperties(Session& sender, const protocol::SetProperties& request) {
  if (request.changes.Empty()) return {ErrorCode::InvalidRequest};
  const bool roomTable = request.actor == protocol::kRoomActor;
  if (!roomTable && request.actor != sender.actor)
    return {ErrorCode::NotAllowed, "a player writes only its own properties"};
  if (roomTable && !MayWriteRoomKeys(sender, request.changes))
    return {ErrorCode::NotAllowed, "only the master client writes room properties"};
  if (roomTable && guard_) {
    const GuardVerdict verdict = guard_->CheckRoomProperties(*this, sender.actor, request.changes);
    if (!Heed(sender, verdict)) return {ErrorCode::NotAllowed, verdict.cause};
  }
  Member* member = roomTable ? nullptr : Find(sender.actor);
  PropertyTable& table = roomTable ? options_.properties : member->properties;
  const Refusal applied = ApplyProperties(table, request.changes, roomTable);
  if (!applied.Ok()) return applied;
  // ApplyProperties has updated the room's total; the member's own share must follow, as it is
  // what RemoveMember subtracts.
  if (member) member->propertyBytes = EncodedSize(member->properties);
  // The listing is stale only if a key the lobby shows was touched.
  if (roomTable)
    for (const auto& entry : request.changes.Entries())
      if (Contains(options_.lobbyKeys, entry.key)) listingChanged_ = true;
  Broadcast(EncodeMessage(protocol::PropertiesChanged{request.actor, request.changes, sender.actor}));
  return {};
}

void Room::SetNickname(Session& sender) {
  // The new name is already in the session. The slot keeps its own copy, which Info still shows
  // while the player is away.
  if (Member* m = Find(sender.actor)) {
    m->nickname = sender.nickname;
    Broadcast(EncodeMessage(protocol::NicknameChanged{m->actor, m->nickname}));
  }
}

// ---- the cache ----

Refusal Room::CheckCacheRoom(std::int32_t actor, std::size_t bytes) const {
  // Tests an addition against three budgets in turn: the room's, the player's and the server's. It
  // reserves nothing, so the caller has to add the item before it checks another.
  const Member* member = FindMember(actor);
  const std::size_t ownBytes = member ? member->cachedBytes : 0;
  if (cacheBytes_ + bytes > config_.maxCachedBytesPerRoom)
    return {ErrorCode::LimitReached, "the room cache is over its byte budget"};
  if (ownBytes + bytes > config_.maxCachedBytesPerActor)
    return {ErrorCode::LimitReached, "this player's cached data is over its byte budget"};
  if (usage_.storedBytes + bytes > config_.maxStoredBytes)
    return {ErrorCode::ServerFull, "the server's storage budget is used up"};
  return {};
}

Refusal Room::CheckCacheCount(std::int32_t actor) const {
  if (cachedCallsAndEvents_ >= config_.maxCachedEventsPerRoom)
    return {ErrorCode::LimitReached, "the room cache is full"};
  // An equal share of the room's limit for each slot, inactive ones included: 100 entries among 8
  // members give 12 each. The outer max leaves everyone at least 1 when members outnumber entries;
  // the inner one avoids a division by zero.
  const std::size_t share =
      std::max<std::size_t>(1, config_.maxCachedEventsPerRoom / std::max<std::size_t>(1, members_.size()));
  const Member* member = FindMember(actor);
  if (member && member->cachedItems >= share)
    return {ErrorCode::LimitReached, "this player's share of the room cache is full"};
  return {};
}

// Stores an item and charges it to the room, the server and its sender. EraseFromCache reverses
// each of these steps, so a new counter belongs in both. The budgets are the callers' to check
// beforehand.
void Room::AddToCache(CachedItem item) {
  // Kept in the item so that removal subtracts exactly what was added. An event counts its payload
  // as well: a 40-byte message with a 25-byte payload makes 65.
  item.size = item.bytes.size() + (item.kind == CacheKind::Event ? EncodedSize(item.payload) : 0);
  const std::size_t size = item.size;
  cacheBytes_ += size;
  usage_.storedBytes += size;
  Member* owner = Find(item.sender);  // the sender is a member when it adds
  owner->cachedBytes += size;
  if (item.kind == CacheKind::Instantiation) {
    viewOwners_[item.viewId] = item.sender;
    ++owner->objects;
  } else {
    ++cachedCallsAndEvents_;
    ++owner->cachedItems;
  }
  // Added at the end, so the replay keeps the order of arrival: an object's instantiation comes
  // before the calls buffered on it.
  cache_.push_back(std::move(item));
}

// Removals from the cache all pass through here: the predicate chooses the items and also takes
// back what AddToCache charged for them.
void Room::EraseFromCache(const std::function<bool(const CachedItem&)>& which) {
  std::erase_if(cache_, [&](const CachedItem& item) {
    if (!which(item)) return false;
    const std::size_t size = item.size;
    cacheBytes_ -= size;
    usage_.storedBytes -= size;
    Member* owner = Find(item.sender);  // null once a member left its items behind
    if (owner) owner->cachedBytes -= size;
    if (item.kind == CacheKind::Instantiation) {
      // The view ends with its instantiation: its id has no owner any more, and its stream history
      // is no use as a base for deltas.
      viewOwners_.erase(item.viewId);
      streamHistory_.Remove(item.viewId);
      if (owner) --owner->objects;
    } else {
      --cachedCallsAndEvents_;
      if (owner) --owner->cachedItems;
    }
    return true;
  });
}

// ---- events ----

Refusal Room::RemoveCachedEvents(const Session& sender, const protocol::RaiseEvent& request) {
  // Removes every cached event with the code, from the listed senders when there are any,
  // and with an equal payload when one is given. Only the master client keeps the cache in
  // order: what a late joiner reads is not for another member to take away.
  if (sender.actor != master_) return {ErrorCode::NotAllowed, "only the master client removes cached events"};
  // The sender is read from the item, not from the member list, so events left behind by a player
  // who is gone can be removed too.
  EraseFromCache([&](const CachedItem& item) {
    if (item.kind != CacheKind::Event || item.code != request.code) return false;
    if (!request.targets.empty() &&
        std::find(request.targets.begin(), request.targets.end(), item.sender) == request.targets.end())
      return false;
    return request.payload.IsNull() || item.payload == request.payload;
  });
  return {};
}

// Checks an event, caches it if asked and delivers it. Each refusal comes before the caching and
// the delivery, so a refused event reaches nobody, now or later.
Refusal Room::RaiseEvent(Session& sender, protocol::RaiseEvent request, std::uint32_t nowMs) {
  if (request.receivers > ReceiverGroup::Targets || request.cache > protocol::CacheOp::RemoveFromRoomCache)
    return {ErrorCode::InvalidRequest};
  if (request.targets.size() > config_.maxTargetActors) return {ErrorCode::InvalidRequest, "too many target actors"};
  // A removal ends here and delivers nothing to the room.
  if (request.cache == protocol::CacheOp::RemoveFromRoomCache) return RemoveCachedEvents(sender, request);
  if (guard_) {
    GuardVerdict verdict = guard_->CheckEvent(*this, sender.actor, request, nowMs);
    if (!Heed(sender, verdict)) return {ErrorCode::NotAllowed, verdict.cause};
    if (verdict.action == GuardVerdict::Action::Correct && Enforcing()) request.payload = std::move(verdict.corrected);
  }
  // Encoded after any correction, so live receivers and late joiners get the same payload.
  auto bytes = EncodeMessage(protocol::EventRaised{request.code, request.payload, sender.actor});
  if (request.cache == protocol::CacheOp::AddToRoomCache) {
    // A cached event is replayed to later joiners whoever they are, which does not fit a group of
    // chosen receivers.
    if (request.receivers != ReceiverGroup::All && request.receivers != ReceiverGroup::Others)
      return {ErrorCode::InvalidRequest};
    if (const Refusal count = CheckCacheCount(sender.actor); !count.Ok()) return count;
    if (const Refusal room = CheckCacheRoom(sender.actor, bytes.size() + EncodedSize(request.payload)); !room.Ok())
      return room;
    // The payload is kept beside the bytes to match removals; both count.
    AddToCache({CacheKind::Event, sender.actor, request.code, 0, request.payload, bytes, 0});
  }
  Deliver(request.receivers, request.targets, sender.actor, bytes);
  return {};
}

// Tells whether the request may go on, and records a verdict other than Relay as a count by rule,
// a strike for the session and a log line. The one case that stops a request is Refuse while
// Enforcing(). Correct returns true, and RaiseEvent then takes the corrected payload.
bool Room::Heed(Session& sender, const GuardVerdict& verdict) {
  if (verdict.action == GuardVerdict::Action::Relay) return true;
  const char* rule = verdict.rule ? verdict.rule : "unspecified";
  ++usage_.guardFindings[rule];
  ++sender.guardStrikes;
  LogWarning("guard: actor " + std::to_string(sender.actor) + " in room " + EscapeForLog(name_) + ": " + rule + ": " +
             (verdict.cause ? verdict.cause : "unspecified") + (Enforcing() ? "" : " (reported only)"));
  return !(Enforcing() && verdict.action == GuardVerdict::Action::Refuse);
}

// ---- views ----

std::int32_t Room::ViewOwner(std::int32_t viewId) const {
  // Ids from 1 to kViewsPerActor - 1 belong to whoever is master now, so they change hands with
  // the role. Other ids must be in viewOwners_; -1 stands for no such view.
  if (viewId > 0 && viewId < protocol::kViewsPerActor) return master_;  // scene views
  const auto found = viewOwners_.find(viewId);
  return found == viewOwners_.end() ? -1 : found->second;
}

std::size_t Room::ObjectsOf(std::int32_t actor) const {
  const Member* member = FindMember(actor);
  return member ? member->objects : 0;
}

void Room::RemoveView(std::int32_t viewId) {
  if (guard_) guard_->OnViewDestroyed(viewId);
  // Drops the instantiation together with the calls buffered on the view. Events are left out by
  // kind, as the view id they are stored with is just a filler 0.
  EraseFromCache([viewId](const CachedItem& item) { return item.kind != CacheKind::Event && item.viewId == viewId; });
}

Refusal Room::CallRpc(Session& sender, const protocol::Rpc& request, std::uint32_t nowMs) {
  // The Targets group is turned away: Deliver gets an empty target list for a call.
  if (request.receivers > ReceiverGroup::MasterClient) return {ErrorCode::InvalidRequest};
  if (!IsPlainName(request.method)) return {ErrorCode::InvalidRequest, "a call's name is not a plain name"};
  const std::int32_t owner = ViewOwner(request.viewId);
  if (owner < 0) return {ErrorCode::InvalidRequest, "no such view"};
  if (request.ownerOnly && owner != sender.actor) return {ErrorCode::NotAllowed, "not the view's owner"};
  if (guard_ && !request.buffered) {
    const GuardVerdict verdict = guard_->CheckRpc(*this, sender.actor, request, nowMs);
    if (!Heed(sender, verdict)) return {ErrorCode::NotAllowed, verdict.cause};
  }
  // nowMs goes into the bytes, so a buffered call replayed later still shows when it was made.
  auto bytes = EncodeMessage(protocol::RpcCalled{request.viewId, request.method, request.args, sender.actor, nowMs});
  if (request.buffered) {
    // The replay goes to whoever joins later, so a call meant for the master client alone cannot
    // be buffered.
    if (request.receivers == ReceiverGroup::MasterClient) return {ErrorCode::InvalidRequest};
    if (owner != sender.actor) return {ErrorCode::NotAllowed, "only the view's owner buffers calls on it"};
    // Both limits are tested before the call is stored or delivered, so a refused call has no
    // effect on the others.
    if (const Refusal count = CheckCacheCount(sender.actor); !count.Ok()) return count;
    if (const Refusal room = CheckCacheRoom(sender.actor, bytes.size()); !room.Ok()) return room;
    AddToCache({CacheKind::Rpc, sender.actor, 0, request.viewId, Value(), bytes, 0});
  }
  Deliver(request.receivers, {}, sender.actor, bytes);
  return {};
}

Refusal Room::Instantiate(Session& sender, const protocol::Instantiate& request, std::uint32_t nowMs) {
  // The id must come from the sender's own block, and must not be a multiple of kViewsPerActor.
  // Two players thus cannot pick the same id, and a later player cannot meet one left behind, as
  // actor numbers are not reused.
  const bool ownRange =
      protocol::ViewOwnerFromId(request.viewId) == sender.actor && request.viewId % protocol::kViewsPerActor != 0;
  if (!ownRange || request.templateName.empty() || request.templateName.size() > kMaxTemplateName)
    return {ErrorCode::InvalidRequest};
  if (viewOwners_.count(request.viewId)) return {ErrorCode::InvalidRequest, "the view exists"};
  // The count falls when a view leaves the cache, so destroying an object frees its place.
  if (ObjectsOf(sender.actor) >= config_.maxObjectsPerActor) return {ErrorCode::LimitReached, "too many objects"};
  if (EncodedSize(request.data) > config_.maxInstantiationDataBytes)
    return {ErrorCode::LimitReached, "the instantiation data is over its byte budget"};
  if (guard_) {
    const GuardVerdict verdict = guard_->CheckInstantiate(*this, sender.actor, request, nowMs);
    if (!Heed(sender, verdict)) return {ErrorCode::NotAllowed, verdict.cause};
  }
  protocol::Instantiated message{request.viewId,   sender.actor,  request.templateName, request.position,
                                 request.rotation, request.group, request.data,         nowMs};
  auto bytes = EncodeMessage(message);
  if (const Refusal room = CheckCacheRoom(sender.actor, bytes.size()); !room.Ok()) return room;
  // An instantiation is cached without being asked: the replay is how late joiners learn of the
  // object, and this step also records the view's owner, without whom calls and streams on it are
  // turned away.
  AddToCache({CacheKind::Instantiation, sender.actor, 0, request.viewId, Value(), bytes, 0});
  Broadcast(cache_.back().bytes, sender.actor);
  return {};
}

Refusal Room::Destroy(Session& sender, std::int32_t viewId) {
  // Ids below kViewsPerActor, the scene views among them, cannot be destroyed by request: even the
  // master client is told there is no such view.
  const std::int32_t owner = viewId >= protocol::kViewsPerActor ? ViewOwner(viewId) : -1;
  if (owner < 0) return {ErrorCode::InvalidRequest, "no such view"};
  if (owner != sender.actor) return {ErrorCode::NotAllowed, "not the view's owner"};
  RemoveView(viewId);
  Broadcast(EncodeMessage(protocol::Destroyed{viewId}), sender.actor);
  return {};
}

// Decides without closing anything. The master client may name an active member other than itself;
// an inactive slot has no connection to close.
ErrorCode Room::CheckCloseConnection(const Session& sender, std::int32_t actor) const {
  if (sender.actor != master_) return ErrorCode::NotAllowed;
  const Member* target = FindMember(actor);
  if (!target || !target->Active() || actor == sender.actor) return ErrorCode::InvalidRequest;
  return ErrorCode::Ok;
}

// ---- streams ----

void Room::QueueStreams(Session& sender, const protocol::StreamUpdate& update, std::uint32_t nowMs) {
  // Entries are judged one by one, and one that fails is dropped without an answer while the rest
  // go on. Nothing is sent before FlushStreams.
  for (const protocol::StreamEntry& entry : update.entries) {
    if (entry.form == protocol::StreamForm::Delta) continue;  // only the server sends deltas
    if (ViewOwner(entry.viewId) != sender.actor) continue;    // only the owner streams
    if (guard_ && !Heed(sender, guard_->CheckStream(*this, sender.actor, entry, nowMs))) continue;
    // compact marks an entry that arrived in the Whole form. Just these can go out as deltas
    // later.
    PendingStream pending{sender.actor, entry.viewId, {}, entry.form == protocol::StreamForm::Whole, {}, {}};
    wire::Writer writer;
    if (pending.compact) {
      // The lanes are stored in the history under a state, which FlushStreams notes for each
      // receiver and which can then serve as the base of a later delta.
      pending.state = streamHistory_.Add(entry.viewId, entry.lanes);
      protocol::WriteWholeEntry(writer, entry.viewId, entry.lanes);
    } else {
      protocol::FieldWriter fields(writer);
      const_cast<protocol::StreamEntry&>(entry).Visit(fields);
    }
    // Encoded once here and shared by the receivers that get no delta.
    pending.whole = writer.Take();
    pendingStreams_.push_back(std::move(pending));
  }
}

void Room::TakeStreamAck(const Session& sender, std::uint32_t newest, std::uint32_t before) {
  // The session check keeps a connection that has lost its slot from acknowledging batches in
  // place of the new one. streamBatches is the number of the latest batch begun for this session.
  if (Member* member = Find(sender.actor); member && member->session == &sender)
    member->streamAcks.OnAck(newest, before, sender.streamBatches);
}

// Chooses between the whole entry and a delta against a state this receiver has acknowledged,
// whichever is shorter. The span points into pending, so it must be used before pending is changed
// or dropped.
std::span<const std::uint8_t> Room::StreamBytesFor(PendingStream& pending, const Member& to) {
  if (!pending.compact) return pending.whole;
  const std::optional<StreamAcks::Base> base = to.streamAcks.BaseFor(pending.state, to.session->streamBatches);
  const protocol::StreamLanes* baseLanes = base ? streamHistory_.Find(base->state) : nullptr;
  const protocol::StreamLanes* now = streamHistory_.Find(pending.state);
  // Without a base, or with a state gone from the history, as when the view was removed after
  // queueing, the whole entry goes out, since it needs nothing sent earlier.
  if (!baseLanes || !now) return pending.whole;
  // Receivers with the same base and age share one encoding. The age is written into the delta
  // entry, so it has to match along with the state's number.
  auto delta = std::find_if(pending.deltas.begin(), pending.deltas.end(), [&](const EncodedDelta& d) {
    return d.baseNumber == base->state.number && d.age == base->age;
  });
  if (delta == pending.deltas.end()) {
    wire::Writer writer;
    protocol::WriteDeltaEntry(writer, pending.viewId, base->age, protocol::StreamDelta(*baseLanes, *now));
    delta = pending.deltas.insert(pending.deltas.end(), {base->state.number, base->age, writer.Take()});
  }
  // A delta must be strictly shorter to be worth sending: at 30 bytes against 30, the whole entry
  // goes.
  if (delta->bytes.size() < pending.whole.size()) return delta->bytes;
  return pending.whole;
}

void Room::FlushStreams(std::uint32_t nowMs) {
  if (pendingStreams_.empty()) return;
  protocol::EncodedStreamBatch batch{nowMs, 0, {}};
  std::size_t size = 0;
  auto begin = [&](Member& to) {
    // Batches are numbered per session. The number is raised before StreamBytesFor runs, because
    // that passes the counter on to find the base and its age.
    batch.seq = ++to.session->streamBatches;
    batch.entries.clear();
    size = 0;
  };
  auto send = [&](const Member& to) {
    // A member whose own streams are the only ones waiting gets no message; the batch number is
    // simply used up.
    if (!batch.entries.empty()) out_.Send(to.session->peer, protocol::kStreamChannel, EncodeMessage(batch));
  };
  for (Member& to : members_) {
    if (!to.Active()) continue;
    begin(to);
    for (PendingStream& pending : pendingStreams_) {
      if (pending.sender == to.actor) continue;
      std::span<const std::uint8_t> bytes = StreamBytesFor(pending, to);
      // Starts a new batch when the entry would not fit: with a limit of 1000, entries of 600, 300
      // and 200 go out as 900 and 200. An entry over the limit by itself travels alone instead of
      // being dropped. The size counts entry bytes, not the message around them.
      if (size + bytes.size() > config_.streamDatagramBytes && !batch.entries.empty()) {
        send(to);
        begin(to);
        bytes = StreamBytesFor(pending, to);  // its base is a batch further back now
      }
      batch.entries.push_back({bytes});
      // StreamBytesFor returns either pending.whole or a delta's own buffer, so comparing
      // addresses tells which one was chosen.
      ++(bytes.data() == pending.whole.data() ? usage_.streamWholes : usage_.streamDeltas);
      size += bytes.size();
      // Notes which batch carried this state, so that an acknowledgement of the batch can make the
      // state a base. It comes after a possible split, when batch.seq is the batch the entry
      // really travels in.
      if (pending.compact) to.streamAcks.Carried(pending.state, batch.seq);
    }
    send(to);
  }
  // Cleared only after the last send, as the batches are built from spans into these entries.
  pendingStreams_.clear();
}

}  // namespace brimhold::server
