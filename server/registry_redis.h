#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/redis_link.h"
#include "server/registry.h"
#include "server/registry_worker.h"

namespace brimhold::server {

// Where a registry lives: redis://HOST:PORT[/DB], or rediss:// for TLS.
struct RedisAddress {
  RedisNode node;
  int db = 0;
};
std::optional<RedisAddress> ParseRedisUrl(const std::string& url);

// The registry in a Redis server or a Redis Cluster, through hiredis. Every call runs on the
// registry's own thread; a failed call marks Redis out of reach (logged once) and the next
// call after a pause connects again. Each lobby's keys share one hash tag, so one lobby
// lives on one cluster node and a script or a batch touches one node; a node that answers
// MOVED or ASK is followed.
class RedisRegistry final : public RoomRegistry {
public:
  // Values read back from Redis are capped in size before they are parsed: a process's
  // published rooms or players each fit kMaxListBytes, and anything larger is left out.
  static constexpr std::size_t kMaxListBytes = 512 * 1024;
  static constexpr std::size_t kMaxOthers = 256;  // processes of one lobby read

  // shownAs: how the log names the registry (the URL; never a password).
  RedisRegistry(RedisAddress where, RedisSecurity security, std::string publicAddress, RegistryTiming timing = {},
                std::string shownAs = {});
  ~RedisRegistry() override;
  RedisRegistry(const RedisRegistry&) = delete;
  RedisRegistry& operator=(const RedisRegistry&) = delete;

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
  RegistryCounts Counts() const override { return {roundTrips_, failures_, !outOfReachNow_}; }

  // Commands sent so far, and their bytes (for the traffic figures).
  std::uint64_t Commands() const { return commands_; }
  std::uint64_t CommandBytes() const { return commandBytes_; }

private:
  struct Seen {  // another process's listing as last read
    std::string stamp;
    LobbyListing listing;
    bool capped = false;  // past its size cap (logged once)
  };
  struct Published {  // this process's listing as last written
    std::string rooms, players, stamp;
  };
  using Replies = std::optional<std::vector<RedisReply>>;

  // On the registry's thread.
  Replies Run(const std::string& scope, std::vector<RedisCommand> commands);
  Replies RunOn(const RedisNode& node, const std::vector<RedisCommand>& commands);
  bool Follow(const std::string& scope, const std::vector<RedisCommand>& commands, std::vector<RedisReply>& replies,
              int hops);
  RedisLink* LinkTo(const RedisNode& node);
  void Lost(const std::string& why);
  void Note(bool warning, std::string text);
  std::optional<LobbyListing> SyncNow(const std::string& scope, const LobbyListing& own);
  std::vector<RedisCommand> PublishCommands(const std::string& scope, const LobbyListing& own);
  std::optional<LobbyListing> ReadOthers(const std::string& scope, const RedisReply& members);

  RedisAddress where_;
  RedisSecurity security_;
  std::string address_;
  RegistryTiming timing_;
  std::string shownAs_;

  std::map<std::string, std::unique_ptr<RedisLink>> links_;  // by node name
  std::map<std::string, RedisNode> routes_;                  // scope -> the node that holds its slot
  std::map<std::string, Published> published_;
  std::map<std::string, std::map<std::string, Seen>> seen_;  // scope -> owner
  bool answered_ = false, outOfReach_ = false;
  std::int64_t retryAtMs_ = 0;
  std::uint64_t stamps_ = 0;
  std::string stampPrefix_;

  std::mutex notesMutex_;
  std::vector<std::pair<bool, std::string>> notes_;  // log lines for the polling thread
  std::atomic<std::uint64_t> commands_{0}, commandBytes_{0};
  std::atomic<std::uint64_t> roundTrips_{0}, failures_{0};
  std::atomic<bool> outOfReachNow_{false};  // outOfReach_, for other threads
  RegistryWorker worker_;                   // last: stops before everything its jobs use
};

}  // namespace brimhold::server
