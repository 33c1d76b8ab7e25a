#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/protocol/messages.h"
#include "server/config.h"
#include "server/outbox.h"
#include "server/registry.h"
#include "server/room.h"
#include "server/session.h"
#include "server/usage.h"

namespace brimhold::server {

// The rooms and players of one application id and game version: players of different
// versions never meet. Holds the room list that lobby members see.
class Lobby {
public:
  // How a request that the registry answers later is refused: as the server refuses any.
  using LateRefusal = std::function<void(Session&, protocol::OpCode, const Refusal&)>;
  // registry: shares the rooms with other processes under scope; null: this process alone.
  // A request that needs the registry returns Ok at once and is answered when the registry
  // has (refused through late; joined or redirected as usual).
  Lobby(const ServerConfig& config, Outbox& out, ServerUsage& usage, RoomGuardFactory* guards = nullptr,
        RoomRegistry* registry = nullptr, std::string scope = {}, LateRefusal late = {});
  ~Lobby();

  void Add(Session& session);
  void Remove(Session& session, std::uint32_t nowMs);
  bool Empty() const { return sessions_.empty() && rooms_.empty() && awaiting_ == 0; }
  // The time the registry's answers are applied at (set before each poll).
  void SetNow(std::uint32_t nowMs) { nowMs_ = nowMs; }

  void JoinLobby(Session& session);
  void LeaveLobby(Session& session);

  Refusal CreateRoom(Session& session, protocol::CreateRoom request, std::uint32_t nowMs);
  Refusal JoinRoom(Session& session, const std::string& name, std::uint32_t nowMs);
  // asked: the request a redirect to another process answers.
  Refusal JoinRandomRoom(Session& session, const PropertyTable& expected, std::uint32_t nowMs,
                         protocol::OpCode asked = protocol::OpCode::JoinRandomRoom);
  // Joins a random room, or creates one when none can be joined: players who ask at once
  // share a room.
  Refusal JoinOrCreateRoom(Session& session, const protocol::JoinOrCreateRoom& request, std::uint32_t nowMs);
  // Joins with a ticket another process handed out for this room and this player.
  Refusal JoinWithTicket(Session& session, const protocol::JoinWithTicket& request, std::uint32_t nowMs);
  Refusal RejoinRoom(Session& session, const protocol::RejoinRoom& request, std::uint32_t nowMs);
  void LeaveRoom(Session& session, bool keepSlot, std::uint32_t nowMs);
  // Takes a player out of its room for good, without telling it (it is being disconnected).
  void Kick(Session& session, std::uint32_t nowMs);

  protocol::FriendList FindFriends(const std::vector<std::string>& userIds) const;

  // Expires inactive players, sends streams, drops empty rooms and pushes a changed room
  // list to lobby members.
  void Tick(std::uint32_t nowMs);
  protocol::RoomList MakeRoomList() const;
  std::size_t RoomCount() const { return rooms_.size(); }

private:
  struct Creator {
    PeerId peer;
    std::string address;
  };
  static Refusal Busy(const Session& session);
  // Busy, or no joins at all while the server drains.
  Refusal Closed(const Session& session) const;
  std::string UniqueRoomName();
  Refusal CheckCreate(Session& session, protocol::CreateRoom& request, bool& named);
  Refusal MakeRoom(Session& session, protocol::CreateRoom request, std::uint32_t nowMs);
  Room* FindRandomRoom(const PropertyTable& expected);
  Refusal Enter(Session& session, Room& room, bool created, std::uint32_t nowMs);
  void DropEmptyRooms();
  // Across processes (lobby_registry.cpp).
  template <class T, class Call, class Then> void Ask(Session& session, Call call, Then then);
  void Finish(Session& session, protocol::OpCode request, const Refusal& result);
  void ClaimAndCreate(Session& session, protocol::CreateRoom request, bool named, int attempt);
  void ClaimMatch(Session& session, protocol::CreateRoom request, const std::string& matchKey, bool named, int attempt);
  Refusal JoinElsewhere(Session& session, const std::string& name);
  Refusal JoinRandomElsewhere(Session& session, const PropertyTable& expected, protocol::OpCode asked);
  void Redirect(Session& session, protocol::OpCode request, const std::string& owner, const std::string& room);
  void EnterWithTicket(Session& session, const std::string& name);
  std::string MatchOf(const std::string& room) const;
  static std::string MatchKey(const PropertyTable& expected);
  bool FindFriendElsewhere(protocol::FriendInfo& info) const;
  void SyncRegistry(std::uint32_t nowMs);
  LobbyListing OwnListing() const;
  void AddOthersToList(protocol::RoomList& list, std::size_t& bytes) const;

  const ServerConfig& config_;
  Outbox& out_;
  ServerUsage& usage_;  // across every lobby of the server
  RoomGuardFactory* guards_;
  RoomRegistry* registry_;
  std::string scope_;
  LateRefusal late_;
  LobbyListing others_;                           // what the other processes published, as last read
  std::map<std::string, std::string> matchKeys_;  // room -> the random match it was made for
  std::size_t awaiting_ = 0;                      // registry answers still to come
  bool syncing_ = false;
  std::uint32_t nowMs_ = 0;
  std::vector<std::uint8_t> othersSeen_;
  std::uint32_t nextSyncMs_ = 0;
  std::map<std::string, std::unique_ptr<Room>> rooms_;
  std::map<std::string, Creator> creators_;  // by room name, for the room quotas
  std::set<Session*> sessions_;
  std::unordered_multimap<std::string, Session*> sessionsByUser_;
  std::set<Session*> lobbyMembers_;
  bool listChanged_ = false;
  std::uint64_t generatedNames_ = 0;
};

}  // namespace brimhold::server
