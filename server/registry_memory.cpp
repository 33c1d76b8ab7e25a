/*
 * Keeps claims, listings and tickets in maps that several registries of one process share through
 * a Store. Each registry writes under its own address, and that address decides which claims it
 * may release and which listing Others leaves out. Tickets are the exception: one registry issues
 * them and another redeems them. Reachable must be called regularly, because it is what moves the
 * clock for ticket expiry.
 */
#include "server/registry_memory.h"

#include "server/room.h"

namespace brimhold::server {

struct MemoryRegistry::Store {
  struct Ticket {
    std::string room, userId;
    std::uint32_t expiresMs = 0;
  };
  std::map<std::string, std::string> owners;                         // scope + room -> address
  std::map<std::string, std::map<std::string, LobbyListing>> lists;  // scope -> address -> listing
  std::map<std::string, Ticket> tickets;                             // scope + ticket
};

namespace {
std::string Scoped(const std::string& scope, const std::string& name) { return scope + '\n' + name; }
}  // namespace

std::shared_ptr<MemoryRegistry::Store> MemoryRegistry::NewStore() { return std::make_shared<Store>(); }

MemoryRegistry::MemoryRegistry(std::shared_ptr<Store> store, std::string address, RegistryTiming timing)
    : store_(std::move(store)), address_(std::move(address)), timing_(timing) {}

// Only entries under this address go. The store itself lives on while another registry holds it.
MemoryRegistry::~MemoryRegistry() {
  for (auto& [scope, lists] : store_->lists) lists.erase(address_);
  std::erase_if(store_->owners, [&](const auto& entry) { return entry.second == address_; });
}

bool MemoryRegistry::Claim(const std::string& scope, const std::string& room) {
  // emplace leaves an existing entry alone, so a second claim by the same address succeeds and one
  // by another address fails without changing the owner.
  const auto [it, inserted] = store_->owners.emplace(Scoped(scope, room), address_);
  return inserted || it->second == address_;
}

void MemoryRegistry::Release(const std::string& scope, const std::string& room) {
  const auto found = store_->owners.find(Scoped(scope, room));
  if (found != store_->owners.end() && found->second == address_) store_->owners.erase(found);
}

void MemoryRegistry::Publish(const std::string& scope, const LobbyListing& listing) {
  store_->lists[scope][address_] = listing;
}

LobbyListing MemoryRegistry::Others(const std::string& scope) {
  LobbyListing others;
  for (const auto& [owner, listing] : store_->lists[scope]) {
    if (owner == address_) continue;
    // Hidden rooms are dropped here, while players are passed on whatever room they are in.
    for (const ListedRoom& room : listing.rooms)
      if (room.isVisible) others.rooms.push_back(room);
    others.players.insert(others.players.end(), listing.players.begin(), listing.players.end());
  }
  return others;
}

std::optional<std::string> MemoryRegistry::OwnerOf(const std::string& scope, const std::string& room) {
  const auto found = store_->owners.find(Scoped(scope, room));
  if (found == store_->owners.end()) return std::nullopt;
  return found->second;
}

std::string MemoryRegistry::IssueTicket(const std::string& scope, const std::string& room, const std::string& userId) {
  const std::string ticket = Room::MakeToken();
  // Expiry is set on the issuer's clock and tested on the redeemer's, so registries sharing a
  // store must be given the same time base. Issued at 2000 with the default ticketMs, a ticket
  // works until just before 12000.
  store_->tickets[Scoped(scope, ticket)] = {room, userId, nowMs_ + timing_.ticketMs};
  return ticket;
}

bool MemoryRegistry::RedeemTicket(const std::string& scope, const std::string& room, const std::string& userId,
                                  const std::string& ticket) {
  const auto found = store_->tickets.find(Scoped(scope, ticket));
  if (found == store_->tickets.end()) return false;
  // Copied because the erase below invalidates the iterator.
  const Store::Ticket issued = found->second;
  store_->tickets.erase(found);  // used up, whoever presents it
  return issued.room == room && issued.userId == userId && static_cast<std::int32_t>(nowMs_ - issued.expiresMs) < 0;
}

bool MemoryRegistry::Reachable(std::uint32_t nowMs) {
  nowMs_ = nowMs;
  return true;
}

}  // namespace brimhold::server
