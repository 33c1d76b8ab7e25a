#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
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
  std::string owner;       // "host:port" of the process that owns it
  std::string matchKey;    // the random match it was made for; empty: none
  bool matchable = false;  // open, visible and with a free seat: its match may send players to it
};

// What one process publishes for one lobby (application id and version).
struct LobbyListing {
  std::vector<ListedRoom> rooms;
  std::vector<protocol::FriendInfo> players;  // online players and their room ("" in the lobby)
};

// How the registry has answered so far (for the metrics and the health check).
struct RegistryCounts {
  std::uint64_t roundTrips = 0;
  std::uint64_t failures = 0;
  bool reachable = true;  // the last call was answered (or none failed yet)
};

enum class ClaimResult : std::uint8_t { Claimed, Taken, OutOfReach };

// Where a random match sends its players: a room of this process or another's.
struct MatchAnswer {
  ClaimResult result = ClaimResult::OutOfReach;
  std::string owner, room;
};

// Where the lobbies of several server processes meet. Names and tickets are per scope (one
// application id and version); everything a process published expires unless it keeps
// publishing, so a dead process's rooms leave the list on their own.
// Every call answers later, through Poll(), on the thread that polls: no call waits on the
// registry. An answer never comes after the registry is gone.
class RoomRegistry {
public:
  template <class T> using Answer = std::function<void(T)>;
  virtual ~RoomRegistry() = default;

  // This process's public address, as redirects name it.
  virtual const std::string& Address() const = 0;
  // Reserves a room name across every process (or renews this process's hold on it). While
  // the registry is out of reach nothing is claimed.
  virtual void Claim(const std::string& scope, const std::string& room, Answer<ClaimResult> done) = 0;
  // Gives the name up, and the random match (when not empty) that sends players to it.
  virtual void Release(const std::string& scope, const std::string& room, const std::string& matchKey) = 0;
  // One claim for everyone who asks for the same random match (matchKey): the room made for
  // it while it has seats, else room (claimed for this process, which then makes it), holding
  // seats places. Taken: room belongs to another process (the caller makes up another name).
  virtual void ClaimMatch(const std::string& scope, const std::string& matchKey, const std::string& room, int seats,
                          Answer<MatchAnswer> done) = 0;
  // Replaces this process's published rooms and players of the scope, renews their claims
  // and matches (a room no longer matchable gives its match up), and reads the other live
  // processes' listings; nothing while out of reach.
  virtual void Sync(const std::string& scope, LobbyListing own, Answer<std::optional<LobbyListing>> done) = 0;
  // The owner of a claimed room; nothing when the name is free or the registry out of reach.
  virtual void OwnerOf(const std::string& scope, const std::string& room, Answer<std::optional<std::string>> done) = 0;
  // A random single-use ticket for this user to join this room, valid a few seconds; empty
  // when the registry is out of reach.
  virtual void IssueTicket(const std::string& scope, const std::string& room, const std::string& userId,
                           Answer<std::string> done) = 0;
  // Uses the ticket up; true only for the room and user it was issued for, within its time.
  virtual void RedeemTicket(const std::string& scope, const std::string& room, const std::string& userId,
                            const std::string& ticket, Answer<bool> done) = 0;
  // Applies the answers that arrived.
  virtual void Poll(std::uint32_t nowMs) = 0;
  // Calls whose answers have not been applied yet (a server then polls soon).
  virtual bool Waiting() const = 0;
  // Readable from any thread.
  virtual RegistryCounts Counts() const { return {}; }
};

// How often a lobby publishes and reads the registry, and how long a published entry lives.
struct RegistryTiming {
  std::uint32_t refreshMs = 1000;
  std::uint32_t expiryMs = 5000;
  std::uint32_t ticketMs = 10000;  // time enough to connect to the owner
};
inline RegistryTiming TimingFor(std::uint32_t expiryMs) { return {std::max(expiryMs / 5, 20u), expiryMs, 10000}; }

}  // namespace brimhold::server
