#pragma once

#include <map>
#include <memory>
#include <string>

#include "server/registry.h"

namespace brimhold::server {

// The registry kept in this process's memory: several servers in one process (tests, a
// machine's worth of rooms) share one store, each through its own MemoryRegistry. What a
// server published goes when its MemoryRegistry does; tickets expire on the clock that
// Reachable() is given.
class MemoryRegistry final : public RoomRegistry {
public:
  struct Store;
  static std::shared_ptr<Store> NewStore();

  MemoryRegistry(std::shared_ptr<Store> store, std::string address, RegistryTiming timing = {});
  ~MemoryRegistry() override;
  MemoryRegistry(const MemoryRegistry&) = delete;
  MemoryRegistry& operator=(const MemoryRegistry&) = delete;

  const std::string& Address() const override { return address_; }
  bool Claim(const std::string& scope, const std::string& room) override;
  void Release(const std::string& scope, const std::string& room) override;
  void Publish(const std::string& scope, const LobbyListing& listing) override;
  LobbyListing Others(const std::string& scope) override;
  std::optional<std::string> OwnerOf(const std::string& scope, const std::string& room) override;
  std::string IssueTicket(const std::string& scope, const std::string& room, const std::string& userId) override;
  bool RedeemTicket(const std::string& scope, const std::string& room, const std::string& userId,
                    const std::string& ticket) override;
  bool Reachable(std::uint32_t nowMs) override;

private:
  std::shared_ptr<Store> store_;
  std::string address_;
  RegistryTiming timing_;
  std::uint32_t nowMs_ = 0;
};

}  // namespace brimhold::server
