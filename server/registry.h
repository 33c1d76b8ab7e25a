#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/protocol/messages.h"
#include "server/registry_maker.h"

namespace brimhold::server {

// A room as every process's lobby sees it.
struct ListedRoom {
  protocol::RoomInfo info;
  bool isVisible = true;
  std::int32_t activeCount = 0;
  std::string owner;  // "host:port" of the process that owns it
};

// What one process publishes for one lobby (application id and version).
struct LobbyListing {
  std::vector<ListedRoom> rooms;
  std::vector<protocol::FriendInfo> players;  // online players and their room ("" in the lobby)
};

// Where the lobbies of several server processes meet. Names and tickets are per scope (one
// application id and version); everything a process published expires unless it keeps
// publishing, so a dead process's rooms leave the list on their own.
class RoomRegistry {
public:
  virtual ~RoomRegistry() = default;

  // This process's public address, as redirects name it.
  virtual const std::string& Address() const = 0;
  // Reserves a room name across every process; false when another process holds it.
  // While the registry is out of reach every name counts as free (local rooms only).
  virtual bool Claim(const std::string& scope, const std::string& room) = 0;
  virtual void Release(const std::string& scope, const std::string& room) = 0;
  // Replaces this process's published rooms and players of the scope and renews their expiry.
  virtual void Publish(const std::string& scope, const LobbyListing& listing) = 0;
  // The rooms and players of the other live processes.
  virtual LobbyListing Others(const std::string& scope) = 0;
  // The owner of a claimed room; nothing when the name is free or the registry out of reach.
  virtual std::optional<std::string> OwnerOf(const std::string& scope, const std::string& room) = 0;
  // A random single-use ticket for this user to join this room, valid a few seconds; empty
  // when the registry is out of reach.
  virtual std::string IssueTicket(const std::string& scope, const std::string& room, const std::string& userId) = 0;
  // Uses the ticket up; true only for the room and user it was issued for, within its time.
  virtual bool RedeemTicket(const std::string& scope, const std::string& room, const std::string& userId,
                            const std::string& ticket) = 0;
  // Keeps the connection: retries one that was lost. False while out of reach.
  virtual bool Reachable(std::uint32_t nowMs) = 0;
};

// How often a lobby publishes and reads the registry, and how long a published entry lives.
struct RegistryTiming {
  std::uint32_t refreshMs = 1000;
  std::uint32_t expiryMs = 5000;
  std::uint32_t ticketMs = 10000;  // time enough to connect to the owner
};
inline RegistryTiming TimingFor(std::uint32_t expiryMs) { return {std::max(expiryMs / 5, 20u), expiryMs, 10000}; }

}  // namespace brimhold::server
