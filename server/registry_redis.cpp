/*
 * Shares claims, listings and tickets between processes through Redis, over one blocking
 * connection. Every command passes through Run, which sends a batch, copies the replies out and
 * drops the connection on a transport error. While it is down, Run returns nothing and each caller
 * turns that into its own answer, so rooms of this process carry on. Reachable is what reconnects,
 * and a later Publish then puts the claims and listing back.
 */
#include "server/registry_redis.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <utility>

#include "platform/log/log.h"
#include "platform/net/host_port.h"
#include "server/room.h"

namespace brimhold::server {

namespace {
constexpr int kTimeoutMs = 250;           // of a connect or a command
constexpr std::uint32_t kRetryMs = 1000;  // between connection attempts while out of reach

// Takes the name for this owner or renews it when it already holds it.
constexpr const char* kClaimScript =
    "local v = redis.call('GET', KEYS[1]) "
    "if v == false then redis.call('SET', KEYS[1], ARGV[1], 'PX', ARGV[2]) return 1 end "
    "if v == ARGV[1] then redis.call('PEXPIRE', KEYS[1], ARGV[2]) return 1 end "
    "return 0";
// Comparing and deleting in one script keeps a late release from deleting a name that expired and
// was then claimed by another process.
constexpr const char* kReleaseScript =
    "if redis.call('GET', KEYS[1]) == ARGV[1] then redis.call('DEL', KEYS[1]) end return 0";

// Keys are "brimhold:" + scope + ":" + kind + ":" + name; scopes are length-prefixed, so no
// name can reach into another scope's keys.
std::string Key(const std::string& scope, const char* kind, const std::string& name) {
  return "brimhold:" + scope + ":" + kind + ":" + name;
}

std::string ToText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

wire::DecodeLimits PublishedLimits() {
  wire::DecodeLimits limits;
  limits.maxElements = 1 << 16;
  limits.maxTotalBytes = 64 * 1024 * 1024;
  return limits;
}

// The span only views the text, so the text must outlive the call. On false the caller skips that
// listing.
template <class M> bool DecodeText(const std::string& text, M& out) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return protocol::DecodeMessage(std::span<const std::uint8_t>(data, text.size()), out, nullptr, PublishedLimits());
}
}  // namespace

// A copy of one hiredis reply, so the original can be freed at once. integer stays 0 for other
// reply types, so an error does not pass for a successful claim; an item without a value is a key
// that MGET did not find.
struct RedisRegistry::Reply {
  bool failed = false;  // an error reply
  bool nil = false;
  long long integer = 0;
  std::string text;
  std::vector<std::optional<std::string>> items;
};

std::optional<RedisAddress> ParseRedisUrl(const std::string& url) {
  constexpr std::string_view kScheme = "redis://";
  if (url.rfind(kScheme, 0) != 0) return std::nullopt;
  std::string rest = url.substr(kScheme.size());
  RedisAddress where;
  if (const auto slash = rest.find('/'); slash != std::string::npos) {
    const std::string db = rest.substr(slash + 1);
    const auto [end, ec] = std::from_chars(db.data(), db.data() + db.size(), where.db);
    if (db.empty() || ec != std::errc{} || end != db.data() + db.size() || where.db < 0 || where.db > 15)
      return std::nullopt;
    rest.resize(slash);
  }
  if (!ParseHostPort(rest, where.host, where.port)) return std::nullopt;
  return where;
}

RedisRegistry::RedisRegistry(RedisAddress where, std::string publicAddress, RegistryTiming timing)
    : where_(std::move(where)), address_(std::move(publicAddress)), timing_(timing) {
  if (!Connect()) {
    // A failed connect does not set the flag itself. Setting it here makes the first success later
    // on log the recovery.
    outOfReach_ = true;
    LogWarning("registry " + where_.host + ":" + std::to_string(where_.port) +
               " unreachable at start-up: serving this process's rooms only");
  }
}

RedisRegistry::~RedisRegistry() {
  if (context_) redisFree(context_);
}

bool RedisRegistry::Connect() {
  // The second field is in microseconds, 250 * 1000 = 250000, and must stay below 1000000, so
  // kTimeoutMs has to be under 1000.
  const timeval timeout{0, kTimeoutMs * 1000};
  context_ = redisConnectWithTimeout(where_.host.c_str(), where_.port, timeout);
  if (!context_ || context_->err) {
    if (context_) redisFree(context_);
    context_ = nullptr;
    return false;
  }
  redisSetTimeout(context_, timeout);
  // The claim script is sent once per connection; every claim then names it by its hash.
  const auto replies = Run({{"SELECT", std::to_string(where_.db)}, {"SCRIPT", "LOAD", kClaimScript}});
  if (replies.empty()) return false;  // lost again already
  // Replies come in command order: 0 is SELECT, 1 is SCRIPT LOAD. Without the right database or
  // the script's hash the connection is of no use, so it is given up.
  if (replies[0].failed || replies[1].failed) {
    Lost("refused the connection's set-up");
    return false;
  }
  claimScript_ = replies[1].text;
  // exchange clears the flag and tells whether there had been an outage, so a first connection at
  // start-up logs nothing.
  if (std::exchange(outOfReach_, false)) LogInfo("registry reachable again: re-registering this process's rooms");
  return true;
}

void RedisRegistry::Lost(const char* what) {
  // The message has to be built before the context is freed, because what may point into the
  // context's own errstr.
  LogWarning(std::string("registry unreachable (") + what + "): serving this process's rooms only");
  if (context_) redisFree(context_);
  context_ = nullptr;
  outOfReach_ = true;
}

// An open context counts as reachable without asking the server; a dead connection shows only when
// Run next uses it. The retry time is set before connecting, so a failed attempt, which can block
// the caller, is not repeated for kRetryMs.
bool RedisRegistry::Reachable(std::uint32_t nowMs) {
  if (context_) return true;
  if (static_cast<std::int32_t>(nowMs - retryAtMs_) < 0) return false;
  retryAtMs_ = nowMs + kRetryMs;
  return Connect();
}

// Sends all commands before reading any reply, so a batch costs about one round trip. The result
// is either empty, when the connection is down or lost, or holds one reply per command in order.
// After a loss midway, some commands may still have taken effect on the server.
std::vector<RedisRegistry::Reply> RedisRegistry::Run(const std::vector<std::vector<std::string>>& commands) {
  if (!context_) return {};
  for (const auto& command : commands) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& arg : command) {
      // Pointers with explicit lengths let arguments hold zero bytes, as encoded listings can.
      argv.push_back(arg.data());
      lengths.push_back(arg.size());
      commandBytes_ += arg.size();
    }
    ++commands_;
    if (redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data()) != REDIS_OK) {
      Lost("sending");
      return {};
    }
  }
  std::vector<Reply> replies;
  replies.reserve(commands.size());
  bool noScript = false;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    void* raw = nullptr;
    if (redisGetReply(context_, &raw) != REDIS_OK || !raw) {
      Lost(context_->errstr[0] ? context_->errstr : "no reply");
      return {};
    }
    const auto* r = static_cast<redisReply*>(raw);
    Reply reply;
    reply.failed = r->type == REDIS_REPLY_ERROR;
    reply.nil = r->type == REDIS_REPLY_NIL;
    reply.integer = r->type == REDIS_REPLY_INTEGER ? r->integer : 0;
    if (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS || r->type == REDIS_REPLY_ERROR)
      reply.text.assign(r->str, r->len);
    if (r->type == REDIS_REPLY_ARRAY)
      for (std::size_t e = 0; e < r->elements; ++e) {
        const redisReply* item = r->element[e];
        if (item->type == REDIS_REPLY_STRING)
          reply.items.emplace_back(std::string(item->str, item->len));
        else
          reply.items.emplace_back(std::nullopt);
      }
    freeReplyObject(raw);
    if (reply.failed && reply.text.rfind("NOSCRIPT", 0) == 0) noScript = true;
    replies.push_back(std::move(reply));
  }
  // Done only after the loop, because Lost frees the context from which the remaining replies are
  // read.
  if (noScript) Lost("its scripts were flushed");  // the next connection loads them again
  return replies;
}

bool RedisRegistry::Claim(const std::string& scope, const std::string& room) {
  const auto replies =
      Run({{"EVALSHA", claimScript_, "1", Key(scope, "room", room), address_, std::to_string(timing_.expiryMs)}});
  // The script answers 1 for a name taken or renewed and 0 for one held elsewhere. The claim
  // lapses after expiryMs unless Publish renews it.
  return replies.empty() || replies[0].integer == 1;
}

void RedisRegistry::Release(const std::string& scope, const std::string& room) {
  // The reply is not looked at: if the command is lost, the claim runs out by its expiry.
  Run({{"EVAL", kReleaseScript, "1", Key(scope, "room", room), address_}});
}

// Claims are renewed for all rooms, hidden ones included, though only visible rooms enter the
// list. This also takes back names whose claims lapsed during an outage.
void RedisRegistry::Publish(const std::string& scope, const LobbyListing& listing) {
  const std::string expiry = std::to_string(timing_.expiryMs);
  protocol::RoomList rooms;
  std::vector<std::vector<std::string>> commands;
  for (const ListedRoom& room : listing.rooms) {
    commands.push_back({"EVALSHA", claimScript_, "1", Key(scope, "room", room.info.name), address_, expiry});
    rooms.playersInRooms += room.activeCount;
    if (room.isVisible) rooms.rooms.push_back(room.info);
  }
  // A published list is one protocol list: past its length the rest goes unpublished.
  if (rooms.rooms.size() > protocol::kMaxListElements) rooms.rooms.resize(protocol::kMaxListElements);
  protocol::FriendList players{listing.players};
  if (players.friends.size() > protocol::kMaxListElements) players.friends.resize(protocol::kMaxListElements);
  commands.push_back({"SET", Key(scope, "rooms", address_), ToText(protocol::EncodeMessage(rooms)), "PX", expiry});
  commands.push_back({"SET", Key(scope, "players", address_), ToText(protocol::EncodeMessage(players)), "PX", expiry});
  // The set of servers is given no expiry, unlike the two lists; Others removes addresses whose
  // lists have run out.
  commands.push_back({"SADD", Key(scope, "servers", ""), address_});
  const auto replies = Run(commands);
  // The claims were queued first, so reply i belongs to room i: with two rooms, replies 0 and 1
  // are claims and 2 to 4 are the rest. A conflict is only logged.
  for (std::size_t i = 0; i < listing.rooms.size() && i < replies.size(); ++i)
    if (replies[i].integer != 1)
      LogWarning("room " + listing.rooms[i].info.name + " is also claimed by another process");
}

LobbyListing RedisRegistry::Others(const std::string& scope) {
  LobbyListing others;
  const auto members = Run({{"SMEMBERS", Key(scope, "servers", "")}});
  if (members.empty()) return others;
  std::vector<std::string> owners;
  std::vector<std::string> roomsGet{"MGET"}, playersGet{"MGET"};
  for (const auto& owner : members[0].items) {
    if (!owner || *owner == address_) continue;
    owners.push_back(*owner);
    roomsGet.push_back(Key(scope, "rooms", *owner));
    playersGet.push_back(Key(scope, "players", *owner));
  }
  // MGET without a key is an error in Redis, so a process with no others stops here.
  if (owners.empty()) return others;
  const auto replies = Run({roomsGet, playersGet});
  if (replies.size() != 2) return others;
  std::vector<std::vector<std::string>> gone;
  for (std::size_t i = 0; i < owners.size(); ++i) {
    // The command name takes no place in the reply, so item i belongs to owners[i].
    const auto& roomsText = replies[0].items.at(i);
    const auto& playersText = replies[1].items.at(i);
    // Both lists must be missing before the address is removed; with one left, that one is still
    // used. A process that returns adds itself again when it publishes.
    if (!roomsText && !playersText) {
      gone.push_back({"SREM", Key(scope, "servers", ""), owners[i]});  // expired: that process is gone
      continue;
    }
    protocol::RoomList rooms;
    if (roomsText && DecodeText(*roomsText, rooms))
      for (auto& info : rooms.rooms) {
        // Read before info is moved from. The published list carries neither active counts nor
        // visibility, so playerCount fills the first and true the second, as only visible rooms
        // were published.
        const std::int32_t active = info.playerCount;
        others.rooms.push_back({std::move(info), true, active, owners[i]});
      }
    protocol::FriendList players;
    if (playersText && DecodeText(*playersText, players))
      for (auto& player : players.friends) others.players.push_back(std::move(player));
  }
  if (!gone.empty()) Run(gone);
  return others;
}

std::optional<std::string> RedisRegistry::OwnerOf(const std::string& scope, const std::string& room) {
  const auto replies = Run({{"GET", Key(scope, "room", room)}});
  // The failed test matters because text also holds error messages, which would otherwise be
  // returned as an address.
  if (replies.empty() || replies[0].nil || replies[0].failed) return std::nullopt;
  return replies[0].text;
}

std::string RedisRegistry::IssueTicket(const std::string& scope, const std::string& room, const std::string& userId) {
  const std::string ticket = Room::MakeToken();
  const auto replies =
      Run({{"SET", Key(scope, "ticket", ticket), room + '\n' + userId, "PX", std::to_string(timing_.ticketMs), "NX"}});
  if (replies.empty() || replies[0].failed || replies[0].nil) return {};
  return ticket;
}

bool RedisRegistry::RedeemTicket(const std::string& scope, const std::string& room, const std::string& userId,
                                 const std::string& ticket) {
  if (ticket.empty()) return false;
  // Taken and deleted in one step: a ticket works once, even when two processes race for it.
  const auto replies = Run({{"GETDEL", Key(scope, "ticket", ticket)}});
  // The comparison comes after the deletion, so presenting a ticket for the wrong room or user
  // uses it up as well.
  return !replies.empty() && !replies[0].nil && !replies[0].failed && replies[0].text == room + '\n' + userId;
}

}  // namespace brimhold::server
