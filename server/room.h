#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/protocol/messages.h"
#include "server/config.h"
#include "server/outbox.h"
#include "server/room_guard.h"
#include "server/session.h"
#include "server/stream_acks.h"
#include "server/stream_history.h"
#include "server/usage.h"

namespace brimhold::server {

// The answer to a request: Ok, or the code and a cause in words that the client reports.
struct Refusal {
  protocol::ErrorCode code = protocol::ErrorCode::Ok;
  const char* cause = nullptr;  // null: the code's name says it all
  Refusal() = default;
  Refusal(protocol::ErrorCode c, const char* why = nullptr) : code(c), cause(why) {}
  bool Ok() const { return code == protocol::ErrorCode::Ok; }
};

// One room: its members, properties, cache and networked objects, and the single order in
// which everything that happens in it reaches its members (the reliable channel).
// The room trusts nothing from a session beyond its actor number, which it assigned.
class Room {
public:
  struct Member {
    std::int32_t actor = 0;
    Session* session = nullptr;  // null while inactive
    std::string nickname;
    std::string userId;
    PropertyTable properties;
    std::size_t propertyBytes = 0;  // of properties, encoded
    std::size_t cachedBytes = 0;    // its share of the room cache
    std::size_t cachedItems = 0;    // its cached events and calls
    std::size_t objects = 0;        // its instantiated views
    std::string rejoinToken;
    std::uint32_t inactiveSinceMs = 0;
    StreamAcks streamAcks;  // of its current session
    bool Active() const { return session != nullptr; }
  };

  Room(std::string name, protocol::RoomOptions options, const ServerConfig& config, Outbox& out, ServerUsage& usage);
  ~Room();
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  const std::string& Name() const { return name_; }
  const protocol::RoomOptions& Options() const { return options_; }
  std::size_t MemberCount() const { return members_.size(); }
  std::size_t ActiveCount() const;
  bool IsFull() const { return members_.size() >= options_.maxPlayers; }
  bool Empty() const { return members_.empty(); }
  std::int32_t MasterActor() const { return master_; }
  const Member* FindMember(std::int32_t actor) const;
  const std::vector<Member>& Members() const { return members_; }
  protocol::RoomInfo Listing() const;
  // True when the room's lobby-visible state changed since the last call.
  bool TakeListingChanged();

  // Membership. Join assumes the caller checked open and full; it replaces the user's own
  // inactive slot, and refuses when the welcome could not be sent whole.
  Refusal Join(Session& session, bool created, std::uint32_t nowMs);
  // Takes an inactive or dropped slot back with its token, for the same user only; the
  // token changes at every rejoin.
  Refusal Rejoin(Session& session, const std::string& token, std::uint32_t nowMs);
  // Leave with the slot kept (rejoin within the TTL) or given up.
  void Leave(Session& session, bool keepSlot, std::uint32_t nowMs);
  // Drops inactive members whose time to live has passed.
  void ExpireInactive(std::uint32_t nowMs);

  // Whether a room may be created with these options (already capped to the server's limits).
  static Refusal CheckOptions(const protocol::RoomOptions& options, const ServerConfig& config);

  // Room traffic from a member; each answers Ok or why it was refused.
  Refusal SetProperties(Session& sender, const protocol::SetProperties& request);
  Refusal RaiseEvent(Session& sender, protocol::RaiseEvent request, std::uint32_t nowMs);
  Refusal CallRpc(Session& sender, const protocol::Rpc& request, std::uint32_t nowMs);
  Refusal Instantiate(Session& sender, const protocol::Instantiate& request, std::uint32_t nowMs);
  Refusal Destroy(Session& sender, std::int32_t viewId);
  void QueueStreams(Session& sender, const protocol::StreamUpdate& update, std::uint32_t nowMs);
  // What the member has received of its stream batches (see protocol::StreamUpdate).
  void TakeStreamAck(const Session& sender, std::uint32_t newest, std::uint32_t before);
  protocol::ErrorCode CheckCloseConnection(const Session& sender, std::int32_t actor) const;
  void SetNickname(Session& sender);

  // The game-rules guard asked about this room's traffic; none: everything is relayed.
  void SetGuard(std::unique_ptr<RoomGuard> guard) { guard_ = std::move(guard); }

  // Sends every recipient its stream entries gathered since the last flush.
  void FlushStreams(std::uint32_t nowMs);

  // What the room holds, for budgets and measurements.
  std::size_t CachedItemCount() const { return cache_.size(); }
  std::size_t CachedBytes() const { return cacheBytes_; }
  std::size_t PropertyBytes() const { return propertyBytes_; }
  std::size_t ObjectCount() const { return viewOwners_.size(); }
  std::size_t ListingBytes() const { return LobbyBytes(options_.properties); }

  // 128 random bits as hex: rejoin tokens and join tickets.
  static std::string MakeToken();

private:
  enum class CacheKind : std::uint8_t { Event, Rpc, Instantiation };
  struct CachedItem {
    CacheKind kind;
    std::int32_t sender;
    std::uint8_t code;                // events
    std::int32_t viewId;              // calls and instantiations
    Value payload;                    // events, to match a removal
    std::vector<std::uint8_t> bytes;  // the message as members receive it
    std::size_t size = 0;             // what it counts against the budgets
  };
  // A delta of a pending entry, kept for every member whose base is the same.
  struct EncodedDelta {
    std::uint32_t baseNumber = 0;
    int age = 0;
    std::vector<std::uint8_t> bytes;
  };
  struct PendingStream {
    std::int32_t sender;
    std::int32_t viewId;
    std::vector<std::uint8_t> whole;  // the entry encoded whole (compact or tagged)
    bool compact = false;             // a record, kept in the history
    StreamHistory::StateRef state;
    std::vector<EncodedDelta> deltas;
  };

  Member* Find(std::int32_t actor);
  Member* FindByToken(const std::string& token);
  Member* FindInactiveUser(const std::string& userId);
  std::int32_t NextActor();
  protocol::MemberInfo Info(const Member& member) const;

  protocol::JoinedRoom MakeWelcome(const Member& member, bool created) const;
  void Welcome(Member& member, std::vector<std::uint8_t> joined);
  void Seat(Member& member, Session& session, std::vector<std::uint8_t> joined);
  void SendTo(const Member& member, const std::vector<std::uint8_t>& bytes);
  void Broadcast(const std::vector<std::uint8_t>& bytes, std::int32_t except = 0);
  void Deliver(protocol::ReceiverGroup group, const std::vector<std::int32_t>& targets, std::int32_t sender,
               const std::vector<std::uint8_t>& bytes);

  void RemoveMember(std::int32_t actor);
  void RemoveCacheOf(std::int32_t actor);
  void RemoveView(std::int32_t viewId);
  void ElectMaster();
  Refusal RemoveCachedEvents(const Session& sender, const protocol::RaiseEvent& request);
  Refusal CheckCacheRoom(std::int32_t actor, std::size_t bytes) const;
  // Room for one more cached event or call of the member's: each member has an equal share
  // of the room's count among those in the room, so that no one member fills it for everyone.
  Refusal CheckCacheCount(std::int32_t actor) const;
  void AddToCache(CachedItem item);
  void EraseFromCache(const std::function<bool(const CachedItem&)>& which);
  std::size_t ObjectsOf(std::int32_t actor) const;
  std::int32_t ViewOwner(std::int32_t viewId) const;  // -1: no such view
  bool MayWriteRoomKeys(const Session& sender, const PropertyTable& changes) const;
  Refusal ApplyProperties(PropertyTable& table, const PropertyTable& changes, bool roomTable);
  std::size_t LobbyBytes(const PropertyTable& table) const;
  void SetPropertyBytes(std::size_t bytes);
  bool Enforcing() const { return config_.guard == GuardMode::Enforce; }
  // The smallest form of a pending entry for a member, in the batch it is about to send.
  std::span<const std::uint8_t> StreamBytesFor(PendingStream& pending, const Member& to);
  // Logs and counts what the guard found; false when the message must not be relayed.
  bool Heed(Session& sender, const GuardVerdict& verdict);

  std::string name_;
  protocol::RoomOptions options_;
  const ServerConfig& config_;
  Outbox& out_;
  std::vector<Member> members_;  // ascending actor numbers
  std::int32_t lastActor_ = 0;
  std::int32_t master_ = 0;
  ServerUsage& usage_;
  std::vector<CachedItem> cache_;  // in the room's order
  std::size_t cacheBytes_ = 0;
  std::size_t cachedCallsAndEvents_ = 0;
  std::unordered_map<std::int32_t, std::int32_t> viewOwners_;  // instantiated view -> owner
  std::size_t propertyBytes_ = 0;                              // the room's and its members' tables, encoded
  std::vector<PendingStream> pendingStreams_;
  StreamHistory streamHistory_;
  bool listingChanged_ = true;
  std::unique_ptr<RoomGuard> guard_;
};

}  // namespace brimhold::server
