#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/registry.h"

namespace brimhold::server {

// The registry kept in this process's memory: several servers in one process (tests, a
// machine's worth of rooms) share one store, each through its own MemoryRegistry. What a
// server published goes when its MemoryRegistry does; tickets expire on the clock that
// Poll() is given.
class MemoryRegistry final : public RoomRegistry {
public:
  struct Store;
  static std::shared_ptr<Store> NewStore();

  MemoryRegistry(std::shared_ptr<Store> store, std::string address, RegistryTiming timing = {});
  ~MemoryRegistry() override;
  MemoryRegistry(const MemoryRegistry&) = delete;
  MemoryRegistry& operator=(const MemoryRegistry&) = delete;

  const std::string& Address() const override { return address_; }
  void Claim(const std::string& scope, const std::string& room, Answer<ClaimResult> done) override;
  void Release(const std::string& scope, const std::string& room, const std::string& matchKey) override;
  void ClaimMatch(const std::string& scope, const std::string& matchKey, const std::string& room, int seats,
                  Answer<MatchAnswer> done) override;
  void Sync(const std::string& scope, LobbyListing own, Answer<std::optional<LobbyListing>> done) override;
  void OwnerOf(const std::string& scope, const std::string& room, Answer<std::optional<std::string>> done) override;
  void IssueTicket(const std::string& scope, const std::string& room, const std::string& userId,
                   Answer<std::string> done) override;
  void RedeemTicket(const std::string& scope, const std::string& room, const std::string& userId,
                    const std::string& ticket, Answer<bool> done) override;
  void Poll(std::uint32_t nowMs) override;
  bool Waiting() const override;

private:
  std::shared_ptr<Store> store_;
  std::string address_;
  RegistryTiming timing_;
  std::uint32_t nowMs_ = 0;
  std::vector<std::function<void()>> answers_;  // applied at the next Poll, as a remote registry's would be
};

}  // namespace brimhold::server
