#include "server/room.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "platform/log/log.h"

namespace brimhold::server {

using protocol::EncodeMessage;
using protocol::ErrorCode;
using protocol::ReceiverGroup;

namespace {
constexpr std::int32_t kNoPlayerActor = 777;  // stands for "no player" in the game
constexpr std::size_t kMaxTemplateName = 64;
constexpr std::size_t kMaxMethodName = 64;
}  // namespace

Room::Room(std::string name, protocol::RoomOptions options, const ServerConfig& config,
           Outbox& out)
    : name_(std::move(name)), options_(std::move(options)), config_(config), out_(out) {}

std::size_t Room::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(members_.begin(), members_.end(), [](const Member& m) { return m.Active(); }));
}

const Room::Member* Room::FindMember(std::int32_t actor) const {
  for (const Member& m : members_)
    if (m.actor == actor) return &m;
  return nullptr;
}

Room::Member* Room::Find(std::int32_t actor) {
  return const_cast<Member*>(std::as_const(*this).FindMember(actor));
}

Room::Member* Room::FindByToken(const std::string& token) {
  if (token.empty()) return nullptr;
  for (Member& m : members_)
    if (m.rejoinToken == token) return &m;
  return nullptr;
}

protocol::RoomInfo Room::Listing() const {
  protocol::RoomInfo info;
  info.name = name_;
  info.playerCount = static_cast<std::uint8_t>(std::min<std::size_t>(members_.size(), 255));
  info.maxPlayers = options_.maxPlayers;
  info.isOpen = options_.isOpen;
  for (const std::string& key : options_.lobbyKeys)
    if (const Value* v = options_.properties.Find(key)) info.properties.Set(key, *v);
  return info;
}

bool Room::TakeListingChanged() {
  const bool changed = listingChanged_;
  listingChanged_ = false;
  return changed;
}

std::int32_t Room::NextActor() {
  // Actor numbers only grow, so none is reused within a room; 777 means "no player".
  ++lastActor_;
  if (lastActor_ == kNoPlayerActor) ++lastActor_;
  return lastActor_;
}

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

protocol::MemberInfo Room::Info(const Member& m) const {
  return {m.actor, m.nickname, m.userId, m.properties, m.Active()};
}

void Room::SendTo(const Member& member, const std::vector<std::uint8_t>& bytes) {
  if (member.Active()) out_.Send(member.session->peer, protocol::kReliableChannel, bytes);
}

void Room::Broadcast(const std::vector<std::uint8_t>& bytes, std::int32_t except) {
  for (const Member& m : members_)
    if (m.actor != except) SendTo(m, bytes);
}

void Room::Deliver(ReceiverGroup group, const std::vector<std::int32_t>& targets,
                   std::int32_t sender, const std::vector<std::uint8_t>& bytes) {
  switch (group) {
    case ReceiverGroup::All: Broadcast(bytes); break;
    case ReceiverGroup::Others: Broadcast(bytes, sender); break;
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

void Room::Join(Session& session, bool created, std::uint32_t) {
  Member member;
  member.actor = NextActor();
  member.session = &session;
  member.nickname = session.nickname;
  member.userId = session.userId;
  member.rejoinToken = MakeToken();
  members_.push_back(std::move(member));
  session.room = this;
  session.actor = members_.back().actor;
  if (master_ == 0) master_ = session.actor;
  listingChanged_ = true;

  Welcome(members_.back(), created);
  Broadcast(EncodeMessage(protocol::PlayerJoined{Info(members_.back())}), session.actor);
}

ErrorCode Room::Rejoin(Session& session, const std::string& token, std::uint32_t) {
  Member* member = FindByToken(token);
  if (!member) return ErrorCode::RejoinRefused;
  if (member->Active()) {
    // The old connection has not timed out here yet: the token holder takes the slot over.
    Session& old = *member->session;
    old.room = nullptr;
    old.actor = 0;
    old.closing = true;
    out_.Disconnect(old.peer, protocol::DisconnectCause::DisconnectByServerLogic);
  }
  member->session = &session;
  member->nickname = session.nickname;
  session.room = this;
  session.actor = member->actor;
  if (master_ == 0) master_ = member->actor;
  listingChanged_ = true;
  Welcome(*member, false);
  Broadcast(EncodeMessage(protocol::PlayerJoined{Info(*member)}), member->actor);
  return ErrorCode::Ok;
}

// Tells a (re)joining member the room's state, then replays the cache, all before any live
// traffic, which follows on the same ordered channel.
void Room::Welcome(Member& member, bool created) {
  protocol::JoinedRoom joined;
  joined.name = name_;
  joined.actor = member.actor;
  joined.rejoinToken = member.rejoinToken;
  joined.created = created;
  joined.masterActor = master_;
  joined.options = options_;
  for (const Member& m : members_) joined.members.push_back(Info(m));
  SendTo(member, EncodeMessage(joined));
  for (const CachedItem& item : cache_) SendTo(member, item.bytes);
}

void Room::Leave(Session& session, bool keepSlot, std::uint32_t nowMs) {
  Member* member = Find(session.actor);
  session.room = nullptr;
  session.actor = 0;
  if (!member || member->session != &session) return;
  const std::int32_t actor = member->actor;
  if (keepSlot && options_.playerTtlMs > 0) {
    member->session = nullptr;
    member->inactiveSinceMs = nowMs;
    Broadcast(EncodeMessage(protocol::PlayerLeft{actor, true}));
  } else {
    RemoveMember(actor);
  }
  listingChanged_ = true;
  if (master_ == actor) ElectMaster();
}

void Room::ExpireInactive(std::uint32_t nowMs) {
  std::vector<std::int32_t> expired;
  for (const Member& m : members_)
    if (!m.Active() && nowMs - m.inactiveSinceMs >= static_cast<std::uint32_t>(options_.playerTtlMs))
      expired.push_back(m.actor);
  for (std::int32_t actor : expired) RemoveMember(actor);
  if (!expired.empty()) listingChanged_ = true;
}

void Room::RemoveMember(std::int32_t actor) {
  if (options_.cleanupCacheOnLeave) RemoveCacheOf(actor);
  std::erase_if(members_, [actor](const Member& m) { return m.actor == actor; });
  Broadcast(EncodeMessage(protocol::PlayerLeft{actor, false}));
}

void Room::RemoveCacheOf(std::int32_t actor) {
  std::vector<std::int32_t> views;
  for (const CachedItem& item : cache_)
    if (item.kind == CacheKind::Instantiation && item.sender == actor) views.push_back(item.viewId);
  for (std::int32_t viewId : views) {
    RemoveView(viewId);
    Broadcast(EncodeMessage(protocol::Destroyed{viewId}), actor);
  }
  std::erase_if(cache_, [actor](const CachedItem& item) { return item.sender == actor; });
}

void Room::ElectMaster() {
  const std::int32_t previous = master_;
  master_ = 0;
  for (const Member& m : members_)  // ascending: the first active is the lowest
    if (m.Active()) {
      master_ = m.actor;
      break;
    }
  if (master_ != previous && master_ != 0)
    Broadcast(EncodeMessage(protocol::MasterChanged{master_}));
}

// ---- properties ----

bool Room::ApplyProperties(PropertyTable& table, const PropertyTable& changes) {
  PropertyTable result = table;
  for (const auto& entry : changes.Entries()) {
    if (entry.value.IsNull())
      result.Remove(entry.key);
    else
      result.Set(entry.key, entry.value);
  }
  if (result.Size() > config_.maxPropertiesPerTable) return false;
  table = std::move(result);
  return true;
}

ErrorCode Room::SetProperties(Session& sender, const protocol::SetProperties& request) {
  if (request.changes.Empty()) return ErrorCode::InvalidRequest;
  if (request.actor != protocol::kRoomActor && request.actor != sender.actor)
    return ErrorCode::NotAllowed;  // a client writes only its own player properties
  PropertyTable& table =
      request.actor == protocol::kRoomActor ? options_.properties : Find(sender.actor)->properties;
  if (!ApplyProperties(table, request.changes)) return ErrorCode::LimitReached;
  if (request.actor == protocol::kRoomActor) {
    for (const auto& entry : request.changes.Entries())
      if (const std::string* key = entry.key.AsString();
          key && std::find(options_.lobbyKeys.begin(), options_.lobbyKeys.end(), *key) !=
                     options_.lobbyKeys.end())
        listingChanged_ = true;
  }
  Broadcast(EncodeMessage(protocol::PropertiesChanged{request.actor, request.changes, sender.actor}));
  return ErrorCode::Ok;
}

void Room::SetNickname(Session& sender) {
  if (Member* m = Find(sender.actor)) {
    m->nickname = sender.nickname;
    Broadcast(EncodeMessage(protocol::NicknameChanged{m->actor, m->nickname}));
  }
}

// ---- events ----

std::size_t Room::CachedCallsAndEvents() const {
  return static_cast<std::size_t>(std::count_if(cache_.begin(), cache_.end(), [](const CachedItem& i) {
    return i.kind != CacheKind::Instantiation;
  }));
}

void Room::RemoveCachedEvents(const protocol::RaiseEvent& request) {
  // Removes every cached event with the code, from the listed senders when there are any,
  // and with an equal payload when one is given.
  std::erase_if(cache_, [&](const CachedItem& item) {
    if (item.kind != CacheKind::Event || item.code != request.code) return false;
    if (!request.targets.empty() &&
        std::find(request.targets.begin(), request.targets.end(), item.sender) ==
            request.targets.end())
      return false;
    return request.payload.IsNull() || item.payload == request.payload;
  });
}

ErrorCode Room::RaiseEvent(Session& sender, const protocol::RaiseEvent& request) {
  if (request.receivers > ReceiverGroup::Targets || request.cache > protocol::CacheOp::RemoveFromRoomCache)
    return ErrorCode::InvalidRequest;
  if (request.cache == protocol::CacheOp::RemoveFromRoomCache) {
    RemoveCachedEvents(request);
    return ErrorCode::Ok;
  }
  auto bytes = EncodeMessage(protocol::EventRaised{request.code, request.payload, sender.actor});
  if (request.cache == protocol::CacheOp::AddToRoomCache) {
    if (request.receivers != ReceiverGroup::All && request.receivers != ReceiverGroup::Others)
      return ErrorCode::InvalidRequest;
    if (CachedCallsAndEvents() >= config_.maxCachedEventsPerRoom) return ErrorCode::LimitReached;
    cache_.push_back({CacheKind::Event, sender.actor, request.code, 0, request.payload, bytes});
  }
  Deliver(request.receivers, request.targets, sender.actor, bytes);
  return ErrorCode::Ok;
}

// ---- views ----

const Room::CachedItem* Room::FindView(std::int32_t viewId) const {
  for (const CachedItem& item : cache_)
    if (item.kind == CacheKind::Instantiation && item.viewId == viewId) return &item;
  return nullptr;
}

std::int32_t Room::ViewOwner(std::int32_t viewId) const {
  if (viewId > 0 && viewId < protocol::kViewsPerActor) return master_;  // scene views
  const CachedItem* item = FindView(viewId);
  return item ? item->sender : -1;
}

std::size_t Room::ObjectsOf(std::int32_t actor) const {
  return static_cast<std::size_t>(std::count_if(cache_.begin(), cache_.end(), [actor](const CachedItem& i) {
    return i.kind == CacheKind::Instantiation && i.sender == actor;
  }));
}

void Room::RemoveView(std::int32_t viewId) {
  std::erase_if(cache_, [viewId](const CachedItem& item) {
    return item.kind != CacheKind::Event && item.viewId == viewId;
  });
}

ErrorCode Room::CallRpc(Session& sender, const protocol::Rpc& request, std::uint32_t nowMs) {
  if (request.method.empty() || request.method.size() > kMaxMethodName ||
      request.receivers > ReceiverGroup::MasterClient)
    return ErrorCode::InvalidRequest;
  const std::int32_t owner = ViewOwner(request.viewId);
  if (owner < 0) return ErrorCode::InvalidRequest;
  if (request.ownerOnly && owner != sender.actor) return ErrorCode::NotAllowed;
  auto bytes = EncodeMessage(
      protocol::RpcCalled{request.viewId, request.method, request.args, sender.actor, nowMs});
  if (request.buffered) {
    if (request.receivers == ReceiverGroup::MasterClient) return ErrorCode::InvalidRequest;
    if (CachedCallsAndEvents() >= config_.maxCachedEventsPerRoom) return ErrorCode::LimitReached;
    cache_.push_back({CacheKind::Rpc, sender.actor, 0, request.viewId, Value(), bytes});
  }
  Deliver(request.receivers, {}, sender.actor, bytes);
  return ErrorCode::Ok;
}

ErrorCode Room::Instantiate(Session& sender, const protocol::Instantiate& request,
                            std::uint32_t nowMs) {
  const bool ownRange = protocol::ViewOwnerFromId(request.viewId) == sender.actor &&
                        request.viewId % protocol::kViewsPerActor != 0;
  if (!ownRange || request.templateName.empty() || request.templateName.size() > kMaxTemplateName)
    return ErrorCode::InvalidRequest;
  if (FindView(request.viewId)) return ErrorCode::InvalidRequest;
  if (ObjectsOf(sender.actor) >= config_.maxObjectsPerActor) return ErrorCode::LimitReached;
  protocol::Instantiated message{request.viewId, sender.actor, request.templateName,
                                 request.position, request.rotation, request.group,
                                 request.data, nowMs};
  auto bytes = EncodeMessage(message);
  cache_.push_back({CacheKind::Instantiation, sender.actor, 0, request.viewId, Value(), bytes});
  Broadcast(bytes, sender.actor);
  return ErrorCode::Ok;
}

ErrorCode Room::Destroy(Session& sender, std::int32_t viewId) {
  const CachedItem* view = FindView(viewId);
  if (!view) return ErrorCode::InvalidRequest;
  if (view->sender != sender.actor) return ErrorCode::NotAllowed;
  RemoveView(viewId);
  Broadcast(EncodeMessage(protocol::Destroyed{viewId}), sender.actor);
  return ErrorCode::Ok;
}

ErrorCode Room::CheckCloseConnection(const Session& sender, std::int32_t actor) const {
  if (sender.actor != master_) return ErrorCode::NotAllowed;
  const Member* target = FindMember(actor);
  if (!target || !target->Active() || actor == sender.actor) return ErrorCode::InvalidRequest;
  return ErrorCode::Ok;
}

// ---- streams ----

void Room::QueueStreams(Session& sender, const protocol::StreamUpdate& update) {
  for (const protocol::StreamEntry& entry : update.entries) {
    if (ViewOwner(entry.viewId) != sender.actor) continue;  // only the owner streams
    wire::Writer writer;
    protocol::FieldWriter fields(writer);
    const_cast<protocol::StreamEntry&>(entry).Visit(fields);
    pendingStreams_.push_back({sender.actor, writer.Take()});
  }
}

void Room::FlushStreams(std::uint32_t nowMs) {
  if (pendingStreams_.empty()) return;
  auto sendChunk = [&](const Member& to, std::vector<const PendingStream*>& chunk) {
    if (chunk.empty()) return;
    wire::Writer header;
    header.WriteU8(static_cast<std::uint8_t>(protocol::OpCode::StreamBatch));
    header.WriteU32(nowMs);
    header.WriteU16(static_cast<std::uint16_t>(chunk.size()));
    std::vector<std::uint8_t> bytes = header.Take();
    for (const PendingStream* s : chunk) bytes.insert(bytes.end(), s->bytes.begin(), s->bytes.end());
    out_.Send(to.session->peer, protocol::kStreamChannel, std::move(bytes));
    chunk.clear();
  };
  std::vector<const PendingStream*> chunk;
  for (const Member& to : members_) {
    if (!to.Active()) continue;
    std::size_t size = 0;
    for (const PendingStream& s : pendingStreams_) {
      if (s.sender == to.actor) continue;
      if (size + s.bytes.size() > config_.streamDatagramBytes) {
        sendChunk(to, chunk);
        size = 0;
      }
      chunk.push_back(&s);
      size += s.bytes.size();
    }
    sendChunk(to, chunk);
  }
  pendingStreams_.clear();
}

}  // namespace brimhold::server
