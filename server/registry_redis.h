#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/registry.h"

struct redisContext;

namespace brimhold::server {

// Where a registry lives: redis://HOST:PORT[/DB].
struct RedisAddress {
  std::string host;
  std::uint16_t port = 6379;
  int db = 0;
};
std::optional<RedisAddress> ParseRedisUrl(const std::string& url);

// The registry in a Redis server, through hiredis. Calls block for at most a short timeout;
// a failed call marks Redis out of reach (logged once) and the next Reachable() after a
// pause connects again.
class RedisRegistry final : public RoomRegistry {
public:
  RedisRegistry(RedisAddress where, std::string publicAddress, RegistryTiming timing = {});
  ~RedisRegistry() override;
  RedisRegistry(const RedisRegistry&) = delete;
  RedisRegistry& operator=(const RedisRegistry&) = delete;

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

  // Commands sent so far, and their bytes (for the traffic figures).
  std::uint64_t Commands() const { return commands_; }
  std::uint64_t CommandBytes() const { return commandBytes_; }

private:
  struct Reply;
  bool Connect();
  void Lost(const char* what);
  // Sends every command, then reads every reply; empty when Redis is out of reach.
  std::vector<Reply> Run(const std::vector<std::vector<std::string>>& commands);

  RedisAddress where_;
  std::string address_;
  RegistryTiming timing_;
  redisContext* context_ = nullptr;
  std::string claimScript_;  // its hash on this connection
  bool outOfReach_ = false;
  std::uint32_t retryAtMs_ = 0;
  std::uint64_t commands_ = 0, commandBytes_ = 0;
};

}  // namespace brimhold::server
