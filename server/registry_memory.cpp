/*
 * Lets several servers in one process agree on room names, random matches, listings and tickets
 * through one shared set of maps. A call reads or changes the maps at once and queues its answer,
 * and the next Poll runs the queue, so no answer arrives inside the call that asked for it. The
 * maps carry no lock, so servers that share a store must not call in at the same time from
 * different threads. Entries belong to an address, so each server on a store needs its own.
 */
#include "server/registry_memory.h"

#include <utility>

#include "server/room.h"

namespace brimhold::server {

struct MemoryRegistry::Store {
  struct Ticket {
    std::string room, userId;
    std::uint32_t expiresMs = 0;
  };
  // seats counts the places still to hand out. At 0 the entry stays until a ClaimMatch caller
  // claims its own candidate room and replaces it.
  struct Match {
    std::string owner, room;
    int seats = 0;
  };
  std::map<std::string, std::string> owners;                         // scope + room -> address
  std::map<std::string, std::map<std::string, LobbyListing>> lists;  // scope -> address -> listing
  std::map<std::string, Ticket> tickets;                             // scope + ticket
  std::map<std::string, Match> matches;                              // scope + match key
};

namespace {
// The newline keeps the two parts apart: "ab" with "c" and "a" with "bc" give different keys.
std::string Scoped(const std::string& scope, const std::string& name) { return scope + '\n' + name; }
}  // namespace

std::shared_ptr<MemoryRegistry::Store> MemoryRegistry::NewStore() { return std::make_shared<Store>(); }

MemoryRegistry::MemoryRegistry(std::shared_ptr<Store> store, std::string address, RegistryTiming timing)
    : store_(std::move(store)), address_(std::move(address)), timing_(timing) {}

// The store may outlive this object through the other servers' pointers, so names, matches and
// lists filed under this address are taken out here, in every scope.
MemoryRegistry::~MemoryRegistry() {
  for (auto& [scope, lists] : store_->lists) lists.erase(address_);
  std::erase_if(store_->owners, [&](const auto& entry) { return entry.second == address_; });
  std::erase_if(store_->matches, [&](const auto& entry) { return entry.second.owner == address_; });
}

void MemoryRegistry::Claim(const std::string& scope, const std::string& room, Answer<ClaimResult> done) {
  // emplace leaves an existing entry alone, so another server's hold is not overwritten, and
  // asking again for a name already held here succeeds.
  const auto [it, inserted] = store_->owners.emplace(Scoped(scope, room), address_);
  const ClaimResult result = inserted || it->second == address_ ? ClaimResult::Claimed : ClaimResult::Taken;
  answers_.push_back([done = std::move(done), result] { done(result); });
}

void MemoryRegistry::Release(const std::string& scope, const std::string& room, const std::string& matchKey) {
  const auto found = store_->owners.find(Scoped(scope, room));
  if (found != store_->owners.end() && found->second == address_) store_->owners.erase(found);
  const auto match = store_->matches.find(Scoped(scope, matchKey));
  // The room is compared as well as the owner, because the key may by now lead to a newer room of
  // this server, whose match must stay.
  if (match != store_->matches.end() && match->second.owner == address_ && match->second.room == room)
    store_->matches.erase(match);
}

void MemoryRegistry::ClaimMatch(const std::string& scope, const std::string& matchKey, const std::string& room,
                                int seats, Answer<MatchAnswer> done) {
  MatchAnswer answer{ClaimResult::Claimed, {}, {}};
  // An unknown key gets an empty entry here, with 0 seats and no owner; the Taken path below
  // removes it again, but keeps a full match that has an owner.
  Store::Match& match = store_->matches[Scoped(scope, matchKey)];
  if (match.seats > 0) {
    --match.seats;
  } else {
    const auto [it, inserted] = store_->owners.emplace(Scoped(scope, room), address_);
    if (inserted || it->second == address_) {
      // The caller takes one place itself. With 4 seats, 3 are stored, the next three callers
      // bring that to 0, and the fifth needs a room of its own.
      match = {address_, room, seats - 1};
    } else {
      answer.result = ClaimResult::Taken;
      if (match.owner.empty()) store_->matches.erase(Scoped(scope, matchKey));
      answers_.push_back([done = std::move(done), answer] { done(answer); });
      return;
    }
  }
  answer.owner = match.owner;
  answer.room = match.room;
  answers_.push_back([done = std::move(done), answer] { done(answer); });
}

void MemoryRegistry::Sync(const std::string& scope, LobbyListing own, Answer<std::optional<LobbyListing>> done) {
  for (const ListedRoom& room : own.rooms) {
    if (room.matchKey.empty()) continue;
    const auto found = store_->matches.find(Scoped(scope, room.matchKey));
    if (found == store_->matches.end() || found->second.owner != address_ || found->second.room != room.info.name)
      continue;
    // The room's real free places replace the count that ClaimMatch has been lowering: 8 places
    // with 3 active players leave 5.
    if (room.matchable)
      found->second.seats = room.info.maxPlayers - room.activeCount;
    else
      store_->matches.erase(found);
  }
  // own is emptied by this move, so the loop over its rooms has to come first.
  store_->lists[scope][address_] = std::move(own);
  LobbyListing others;
  for (const auto& [owner, listing] : store_->lists[scope]) {
    if (owner == address_) continue;
    for (const ListedRoom& room : listing.rooms)
      if (room.isVisible) others.rooms.push_back(room);
    others.players.insert(others.players.end(), listing.players.begin(), listing.players.end());
  }
  answers_.push_back([done = std::move(done), others = std::move(others)]() mutable { done(std::move(others)); });
}

void MemoryRegistry::OwnerOf(const std::string& scope, const std::string& room,
                             Answer<std::optional<std::string>> done) {
  const auto found = store_->owners.find(Scoped(scope, room));
  std::optional<std::string> owner;
  if (found != store_->owners.end()) owner = found->second;
  answers_.push_back([done = std::move(done), owner] { done(owner); });
}

void MemoryRegistry::IssueTicket(const std::string& scope, const std::string& room, const std::string& userId,
                                 Answer<std::string> done) {
  std::string ticket = Room::MakeToken();
  store_->tickets[Scoped(scope, ticket)] = {room, userId, nowMs_ + timing_.ticketMs};
  answers_.push_back([done = std::move(done), ticket] { done(ticket); });
}

void MemoryRegistry::RedeemTicket(const std::string& scope, const std::string& room, const std::string& userId,
                                  const std::string& ticket, Answer<bool> done) {
  bool valid = false;
  if (const auto found = store_->tickets.find(Scoped(scope, ticket)); found != store_->tickets.end()) {
    const Store::Ticket issued = found->second;
    store_->tickets.erase(found);  // used up, whoever presents it
    // The signed difference keeps working when the 32-bit clock wraps. A ticket issued at
    // 4294960000 for 10000 ms expires at 2704; at 4294965000 the difference reads as -5000, so it
    // is valid, and at 2704 it is 0 and refused. Issuer and redeemer may be different servers, so
    // both must be polled with the same clock.
    valid = issued.room == room && issued.userId == userId && static_cast<std::int32_t>(nowMs_ - issued.expiresMs) < 0;
  }
  answers_.push_back([done = std::move(done), valid] { done(valid); });
}

bool MemoryRegistry::Waiting() const { return !answers_.empty(); }

void MemoryRegistry::Poll(std::uint32_t nowMs) {
  nowMs_ = nowMs;
  // The queue is taken out before it runs, so an answer that calls the registry again adds to a
  // fresh queue and is served at the next Poll.
  for (auto& answer : std::exchange(answers_, {})) answer();
}

}  // namespace brimhold::server
