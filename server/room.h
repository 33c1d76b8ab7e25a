#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/protocol/messages.h"
#include "server/config.h"
#include "server/outbox.h"
#include "server/session.h"

namespace brimhold::server {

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
    std::string rejoinToken;
    std::uint32_t inactiveSinceMs = 0;
    bool Active() const { return session != nullptr; }
  };

  Room(std::string name, protocol::RoomOptions options, const ServerConfig& config, Outbox& out);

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

  // Membership. Join assumes the caller checked open and full.
  void Join(Session& session, bool created, std::uint32_t nowMs);
  protocol::ErrorCode Rejoin(Session& session, const std::string& token, std::uint32_t nowMs);
  // Leave with the slot kept (rejoin within the TTL) or given up.
  void Leave(Session& session, bool keepSlot, std::uint32_t nowMs);
  // Drops inactive members whose time to live has passed.
  void ExpireInactive(std::uint32_t nowMs);

  // Room traffic from a member; each answers Ok or why it was refused.
  protocol::ErrorCode SetProperties(Session& sender, const protocol::SetProperties& request);
  protocol::ErrorCode RaiseEvent(Session& sender, const protocol::RaiseEvent& request);
  protocol::ErrorCode CallRpc(Session& sender, const protocol::Rpc& request, std::uint32_t nowMs);
  protocol::ErrorCode Instantiate(Session& sender, const protocol::Instantiate& request,
                                  std::uint32_t nowMs);
  protocol::ErrorCode Destroy(Session& sender, std::int32_t viewId);
  void QueueStreams(Session& sender, const protocol::StreamUpdate& update);
  protocol::ErrorCode CheckCloseConnection(const Session& sender, std::int32_t actor) const;
  void SetNickname(Session& sender);

  // Sends every recipient its stream entries gathered since the last flush.
  void FlushStreams(std::uint32_t nowMs);

private:
  enum class CacheKind : std::uint8_t { Event, Rpc, Instantiation };
  struct CachedItem {
    CacheKind kind;
    std::int32_t sender;
    std::uint8_t code;     // events
    std::int32_t viewId;   // calls and instantiations
    Value payload;         // events, to match a removal
    std::vector<std::uint8_t> bytes;  // the message as members receive it
  };
  struct PendingStream {
    std::int32_t sender;
    std::vector<std::uint8_t> bytes;  // one encoded StreamEntry
  };

  Member* Find(std::int32_t actor);
  Member* FindByToken(const std::string& token);
  std::int32_t NextActor();
  static std::string MakeToken();
  protocol::MemberInfo Info(const Member& member) const;

  void Welcome(Member& member, bool created);
  void SendTo(const Member& member, const std::vector<std::uint8_t>& bytes);
  void Broadcast(const std::vector<std::uint8_t>& bytes, std::int32_t except = 0);
  void Deliver(protocol::ReceiverGroup group, const std::vector<std::int32_t>& targets,
               std::int32_t sender, const std::vector<std::uint8_t>& bytes);

  void RemoveMember(std::int32_t actor);
  void RemoveCacheOf(std::int32_t actor);
  void RemoveView(std::int32_t viewId);
  void ElectMaster();
  void RemoveCachedEvents(const protocol::RaiseEvent& request);
  std::size_t CachedCallsAndEvents() const;
  std::size_t ObjectsOf(std::int32_t actor) const;
  const CachedItem* FindView(std::int32_t viewId) const;
  std::int32_t ViewOwner(std::int32_t viewId) const;  // -1: no such view
  bool ApplyProperties(PropertyTable& table, const PropertyTable& changes);

  std::string name_;
  protocol::RoomOptions options_;
  const ServerConfig& config_;
  Outbox& out_;
  std::vector<Member> members_;  // ascending actor numbers
  std::int32_t lastActor_ = 0;
  std::int32_t master_ = 0;
  std::vector<CachedItem> cache_;  // in the room's order
  std::vector<PendingStream> pendingStreams_;
  bool listingChanged_ = true;
};

}  // namespace brimhold::server
