/*
 * Shares rooms, matches, listings and tickets between server processes through Redis. A public
 * call posts a task to worker_; the task sends its commands as a batch and turns the replies into
 * an answer, which reaches the caller through Poll. Steps that must not be interleaved with
 * another process's run as Lua scripts, which Redis executes one at a time. Sync publishes this
 * process's lists and reads the others', with stamps to skip what has not changed. The tasks use
 * connections, routes and cached lists without a lock, so they must run one after another. A
 * failed connection or batch starts a pause in which calls fail at once.
 */
#include "server/registry_redis.h"

#include <openssl/sha.h>

#include <charconv>
#include <chrono>
#include <utility>

#include "platform/log/log.h"
#include "platform/net/host_port.h"
#include "server/room.h"

namespace brimhold::server {

namespace {
constexpr std::int64_t kRetryMs = 1000;  // between connection attempts while out of reach
// Follow starts at 0 hops, so the redirections met at 0, 1 and 2 are followed and a fourth in a
// row is left as an error reply.
constexpr int kMaxHops = 3;              // MOVED or ASK redirections followed for one command

// Takes the name for this owner or renews it when it already holds it.
constexpr const char* kClaimScript =
    "local v = redis.call('GET', KEYS[1]) "
    "if v == false then redis.call('SET', KEYS[1], ARGV[1], 'PX', ARGV[2]) return 1 end "
    "if v == ARGV[1] then redis.call('PEXPIRE', KEYS[1], ARGV[2]) return 1 end "
    "return 0";
// Comparing and deleting in one script matters: with separate commands the claim could expire and
// pass to another process in between, and the DEL would then remove that process's claim.
constexpr const char* kReleaseScript =
    "if redis.call('GET', KEYS[1]) == ARGV[1] then redis.call('DEL', KEYS[1]) end return 0";
// KEYS: the match, the candidate room's name. ARGV: owner, room, expiry, seats. A match with
// seats sends the player there; else the candidate name is claimed (0 when another process
// holds it) and becomes the match.
constexpr const char* kMatchScript =
    "local m = redis.call('HMGET', KEYS[1], 'owner', 'room', 'seats') "
    "if m[1] and tonumber(m[3]) and tonumber(m[3]) > 0 then "
    "  redis.call('HINCRBY', KEYS[1], 'seats', -1) return {m[1], m[2]} end "
    "local v = redis.call('GET', KEYS[2]) "
    "if v and v ~= ARGV[1] then return 0 end "
    "redis.call('SET', KEYS[2], ARGV[1], 'PX', ARGV[3]) "
    "redis.call('DEL', KEYS[1]) "
    "redis.call('HSET', KEYS[1], 'owner', ARGV[1], 'room', ARGV[2], 'seats', tonumber(ARGV[4]) - 1) "
    "redis.call('PEXPIRE', KEYS[1], ARGV[3]) "
    "return {ARGV[1], ARGV[2]}";
// KEYS: the match. ARGV: owner, room, seats, expiry, keep. The owner renews its match with the
// seats its room has, or gives it up.
constexpr const char* kRenewMatchScript =
    "local m = redis.call('HMGET', KEYS[1], 'owner', 'room') "
    "if m[1] ~= ARGV[1] or m[2] ~= ARGV[2] then return 0 end "
    "if ARGV[5] == '1' then redis.call('HSET', KEYS[1], 'seats', ARGV[3]) redis.call('PEXPIRE', KEYS[1], ARGV[4]) "
    "else redis.call('DEL', KEYS[1]) end return 1";
// KEYS: one string. ARGV: the size cap, '1' to delete it. A value past the cap is not sent.
constexpr const char* kTakeScript =
    "if redis.call('STRLEN', KEYS[1]) > tonumber(ARGV[1]) then return redis.error_reply('oversized') end "
    "local v = redis.call('GET', KEYS[1]) "
    "if ARGV[2] == '1' then redis.call('DEL', KEYS[1]) end return v";
// KEYS: other processes' listings. ARGV: the size cap, then the stamp last read of each. Per
// key: 0 gone, 1 unchanged, 2 past the cap, or {stamp, rooms, players}.
constexpr const char* kReadScript =
    "local out = {} "
    "for i, key in ipairs(KEYS) do "
    "  local stamp = redis.call('HGET', key, 'stamp') "
    "  if not stamp then out[i] = 0 "
    "  elseif stamp == ARGV[i + 1] then out[i] = 1 "
    "  elseif redis.call('HSTRLEN', key, 'rooms') + redis.call('HSTRLEN', key, 'players') > tonumber(ARGV[1]) then "
    "    out[i] = 2 "
    "  else out[i] = {stamp, redis.call('HGET', key, 'rooms'), redis.call('HGET', key, 'players')} end "
    "end return out";

std::string Sha1Hex(const std::string& text) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : digest) {
    // High half first: the byte 0xa7 gives 'a' (10), then '7'.
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

// Every script is named by its hash; a node that does not know it yet is sent its text.
RedisCommand Script(const char* script, std::vector<std::string> keys, std::vector<std::string> args) {
  // Keyed by the pointer, which works because callers pass the script constants themselves. The
  // map is shared by all registries in the process, whose tasks may run on different threads,
  // hence the mutex and the copy of the hash taken under it.
  static std::map<const char*, std::string> hashes;
  static std::mutex mutex;
  std::string hash;
  {
    const std::lock_guard lock(mutex);
    auto& known = hashes[script];
    if (known.empty()) known = Sha1Hex(script);
    hash = known;
  }
  // EVALSHA wants the hash, the number of keys, the keys and then the arguments. Follow relies on
  // the hash being at index 1 and replaces just the first two words to turn the command into an
  // EVAL.
  RedisCommand command{"EVALSHA", hash, std::to_string(keys.size())};
  for (auto& key : keys) command.push_back(std::move(key));
  for (auto& arg : args) command.push_back(std::move(arg));
  return command;
}
// The way back from a hash to its text, for Follow. A script passed to Script() must also be in
// this list, or a node that lacks it keeps answering NOSCRIPT and the call gets that error.
const std::map<std::string, const char*>& ScriptsByHash() {
  static const std::map<std::string, const char*> scripts = [] {
    std::map<std::string, const char*> byHash;
    for (const char* s : {kClaimScript, kReleaseScript, kMatchScript, kRenewMatchScript, kTakeScript, kReadScript})
      byHash[Sha1Hex(s)] = s;
    return byHash;
  }();
  return scripts;
}

// Keys are "brimhold:{" + scope + "}:" + kind + ":" + name. The braces are the cluster's hash
// tag: every key of one lobby lives in one slot. Scopes are length-prefixed, so no name can
// reach into another scope's keys.
std::string Key(const std::string& scope, const char* kind, const std::string& name = {}) {
  // For a scope S, kind "room" and name "den" give "brimhold:{S}:room:den"; without a name, as for
  // "servers", the last colon goes too.
  return "brimhold:{" + scope + "}:" + kind + (name.empty() ? "" : ":" + name);
}

std::string ToText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

template <class M> bool DecodeText(const std::string& text, M& out) {
  // The text was written by another process, so its size is checked before decoding and the
  // decoder gets limits on elements and bytes as well. On false the caller leaves that list out.
  if (text.size() > RedisRegistry::kMaxListBytes) return false;
  wire::DecodeLimits limits;
  limits.maxElements = protocol::kMaxListElements;
  limits.maxTotalBytes = RedisRegistry::kMaxListBytes;
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return protocol::DecodeMessage(std::span<const std::uint8_t>(data, text.size()), out, nullptr, limits);
}

// The encoded list, cut to its element and byte caps.
template <class M, class List> std::string EncodeCapped(M message, List& list) {
  if (list.size() > protocol::kMaxListElements) list.resize(protocol::kMaxListElements);
  std::string text = ToText(protocol::EncodeMessage(message));
  while (text.size() > RedisRegistry::kMaxListBytes && !list.empty()) {
    list.resize(list.size() * RedisRegistry::kMaxListBytes / text.size() * 9 / 10);
    text = ToText(protocol::EncodeMessage(message));
  }
  return text;
}

// The steady clock does not jump when the system time is set, so the pause between connection
// attempts keeps its length.
std::int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// "MOVED 3999 127.0.0.1:6381" or "ASK ...": the node named last.
std::optional<RedisNode> RedirectTarget(const RedisReply& reply, bool tls) {
  const auto space = reply.text.rfind(' ');
  RedisNode node;
  node.tls = tls;
  if (space == std::string::npos || !ParseHostPort(reply.text.substr(space + 1), node.host, node.port))
    return std::nullopt;
  return node;
}
}  // namespace

std::optional<RedisAddress> ParseRedisUrl(const std::string& url) {
  RedisAddress where;
  std::string rest;
  if (url.rfind("redis://", 0) == 0) {
    rest = url.substr(8);
  } else if (url.rfind("rediss://", 0) == 0) {
    rest = url.substr(9);
    where.node.tls = true;
  } else {
    return std::nullopt;
  }
  if (const auto slash = rest.find('/'); slash != std::string::npos) {
    const std::string db = rest.substr(slash + 1);
    const auto [end, ec] = std::from_chars(db.data(), db.data() + db.size(), where.db);
    // from_chars stops at the first character that is not a digit, so end must be the end of the
    // text: "2x" is refused, as are a bare slash, a negative number and 16 or more.
    if (db.empty() || ec != std::errc{} || end != db.data() + db.size() || where.db < 0 || where.db > 15)
      return std::nullopt;
    rest.resize(slash);
  }
  if (!ParseHostPort(rest, where.node.host, where.node.port)) return std::nullopt;
  return where;
}

// shownAs_ falls back to the name in where_, because the parameter has been moved from by then;
// where_ must therefore stay declared before shownAs_ in the class. The stamp prefix comes from a
// fresh token, so a process restarted at the same address, whose counter starts over, does not
// repeat a stamp that readers still remember.
RedisRegistry::RedisRegistry(RedisAddress where, RedisSecurity security, std::string publicAddress,
                             RegistryTiming timing, std::string shownAs)
    : where_(std::move(where)),
      security_(std::move(security)),
      address_(std::move(publicAddress)),
      timing_(timing),
      shownAs_(shownAs.empty() ? where_.node.Name() : std::move(shownAs)),
      stampPrefix_(Room::MakeToken().substr(0, 8) + "-") {
  // The first contact says whether the lobby is shared.
  worker_.Post(
      [this] {
        // The empty scope has no route, so this goes to the configured node. The reply itself is
        // not used: Run or Lost writes the note about the outcome.
        Run({}, {{"PING"}});
        return RegistryWorker::Answer{};
      },
      {});
}

// Posted tasks hold this, so worker_ has to be done with them before the members they use are
// destroyed.
RedisRegistry::~RedisRegistry() = default;

// Called from the tasks, which leave the logging to Poll; the mutex guards the list between the
// two.
void RedisRegistry::Note(bool warning, std::string text) {
  const std::lock_guard lock(notesMutex_);
  notes_.emplace_back(warning, std::move(text));
}

void RedisRegistry::Poll(std::uint32_t) {
  std::vector<std::pair<bool, std::string>> notes;
  {
    // The lock is held for the swap alone, so slow logging does not hold up a task that wants to
    // add a note.
    const std::lock_guard lock(notesMutex_);
    notes.swap(notes_);
  }
  for (const auto& [warning, text] : notes) warning ? LogWarning(text) : LogInfo(text);
  // Comes after the notes, so a warning about a lost registry is logged before the answers already
  // affected by it are applied.
  worker_.Poll();
}

bool RedisRegistry::Waiting() const { return worker_.Pending() > 0; }

// Closes every link, not just the failed one, so a RedisLink pointer obtained earlier must not be
// used after this call.
void RedisRegistry::Lost(const std::string& why) {
  links_.clear();
  retryAtMs_ = SteadyMs() + kRetryMs;
  ++failures_;
  outOfReachNow_ = true;
  // Both warnings depend on outOfReach_ still being false, so an outage is reported once however
  // many retries fail, and the flag is set last. answered_ picks the start-up wording when nothing
  // has succeeded yet.
  if (!answered_ && !outOfReach_)
    Note(true, "registry " + shownAs_ + " unreachable at start-up (" + why + "): serving this process's rooms only");
  else if (!outOfReach_)
    Note(true, "registry unreachable (" + why + "): serving this process's rooms only");
  outOfReach_ = true;
}

RedisLink* RedisRegistry::LinkTo(const RedisNode& node) {
  // operator[] adds an empty slot for a new node. A live link is reused, a dead one is replaced,
  // and a failed Open removes the slot again.
  auto& link = links_[node.Name()];
  if (link && !link->Dead()) return link.get();
  std::string why;
  link = RedisLink::Open(node, security_, where_.db, why);
  if (!link) {
    links_.erase(node.Name());
    Lost(why);
    return nullptr;
  }
  return link.get();
}

RedisRegistry::Replies RedisRegistry::RunOn(const RedisNode& node, const std::vector<RedisCommand>& commands) {
  RedisLink* link = LinkTo(node);
  if (!link) return std::nullopt;
  // A link counts over its whole life, so the registry adds the difference: 40 commands before and
  // 43 after add 3. The totals thus carry on when a link is replaced.
  const std::uint64_t before = link->Commands(), bytesBefore = link->CommandBytes();
  std::string why;
  auto replies = link->Run(commands, why);
  ++roundTrips_;
  commands_ += link->Commands() - before;
  commandBytes_ += link->CommandBytes() - bytesBefore;
  // Must stay below the counting, since Lost destroys the link that the counts are read from.
  if (!replies) Lost(why);
  return replies;
}

// Sends a batch for one scope and returns a reply for each command in the same order, or nothing
// when the registry is out of reach. An error reply to a single command still counts as reached,
// so callers have to check the replies they use.
RedisRegistry::Replies RedisRegistry::Run(const std::string& scope, std::vector<RedisCommand> commands) {
  // During the pause after a failure calls give up here without touching the network; otherwise
  // each queued task could wait out a full connection timeout.
  if (outOfReach_ && SteadyMs() < retryAtMs_) return std::nullopt;
  const auto route = routes_.find(scope);
  // A scope that was redirected before goes straight to the node it was sent to.
  auto replies = RunOn(route == routes_.end() ? where_.node : route->second, commands);
  if (!replies || !Follow(scope, commands, *replies, 0)) return std::nullopt;
  // The notes compare with the state before this batch, so they come ahead of the flags being
  // reset.
  if (!answered_)
    Note(false, "sharing the lobby through registry " + shownAs_ + " as " + address_);
  else if (outOfReach_)
    Note(false, "registry reachable again: re-registering this process's rooms");
  answered_ = true;
  outOfReach_ = false;
  outOfReachNow_ = false;
  return replies;
}

// Redoes what a cluster node sent elsewhere (MOVED: the slot lives there now; ASK: this once)
// and what named a script the node does not know yet.
bool RedisRegistry::Follow(const std::string& scope, const std::vector<RedisCommand>& commands,
                           std::vector<RedisReply>& replies, int hops) {
  // Replies are corrected in place, so each keeps the index of its command. A redone command takes
  // effect after the rest of its batch, so one command should not count on the effect of a script
  // placed before it.
  for (std::size_t i = 0; i < replies.size() && i < commands.size(); ++i) {
    RedisReply& reply = replies[i];
    const bool moved = reply.IsErrorOf("MOVED "), ask = reply.IsErrorOf("ASK ");
    if (reply.IsErrorOf("NOSCRIPT")) {
      RedisCommand eval = commands[i];
      const auto script = ScriptsByHash().find(eval[1]);
      // An unknown hash has no text to send, so the NOSCRIPT error stays as the reply.
      if (script == ScriptsByHash().end()) continue;
      eval[0] = "EVAL";
      eval[1] = script->second;
      const auto route = routes_.find(scope);
      auto again = RunOn(route == routes_.end() ? where_.node : route->second, {eval});
      if (!again) return false;
      reply = std::move(again->front());
      continue;
    }
    if (!moved && !ask) continue;
    const auto target = RedirectTarget(reply, where_.node.tls);
    if (!target || hops >= kMaxHops) continue;  // left as the error it is
    // One route for the whole scope is enough because its keys share a slot. ASK leaves the route
    // alone: it holds for this command, while the slot still belongs to the old node.
    if (moved) routes_[scope] = *target;
    std::vector<RedisCommand> redo{commands[i]};
    // ASKING applies to the next command on the same connection, so both go in one batch, in this
    // order.
    if (ask) redo.insert(redo.begin(), RedisCommand{"ASKING"});
    auto again = RunOn(*target, redo);
    if (!again) return false;
    // The last reply belongs to the command; with ASK the first one only answers ASKING.
    std::vector<RedisReply> tail{std::move(again->back())};
    // The new node may redirect again, or after a MOVED may not know the script yet, so its reply
    // goes through the same checks with one more hop counted.
    if (!Follow(scope, {commands[i]}, tail, hops + 1)) return false;
    reply = std::move(tail.front());
  }
  return true;
}

void RedisRegistry::Claim(const std::string& scope, const std::string& room, Answer<ClaimResult> done) {
  worker_.Post(
      [this, scope, room, done] {
        const auto replies = Run(
            scope, {Script(kClaimScript, {Key(scope, "room", room)}, {address_, std::to_string(timing_.expiryMs)})});
        // The script returns 1 for a name newly taken or renewed and 0 for one held by another
        // address. The claim lapses after expiryMs unless it is renewed, which Sync does for each
        // room it publishes.
        const ClaimResult result = !replies                      ? ClaimResult::OutOfReach
                                   : replies->at(0).integer == 1 ? ClaimResult::Claimed
                                                                 : ClaimResult::Taken;
        return RegistryWorker::Answer([done, result] { done(result); });
      },
      [done] { done(ClaimResult::OutOfReach); });
}

void RedisRegistry::Release(const std::string& scope, const std::string& room, const std::string& matchKey) {
  worker_.Post(
      [this, scope, room, matchKey] {
        // Both scripts compare the owner first, so a late release cannot remove what another
        // process has claimed since. For the match the last "0" means give up; the two zeros
        // before it, seats and expiry, are not read on that path.
        std::vector<RedisCommand> commands{Script(kReleaseScript, {Key(scope, "room", room)}, {address_})};
        if (!matchKey.empty())
          commands.push_back(
              Script(kRenewMatchScript, {Key(scope, "match", matchKey)}, {address_, room, "0", "0", "0"}));
        Run(scope, std::move(commands));
        return RegistryWorker::Answer{};
      },
      {});
}

void RedisRegistry::ClaimMatch(const std::string& scope, const std::string& matchKey, const std::string& room,
                               int seats, Answer<MatchAnswer> done) {
  worker_.Post(
      [this, scope, matchKey, room, seats, done] {
        // Starts as OutOfReach, which stands when Run brings nothing back.
        MatchAnswer answer;
        const auto replies =
            Run(scope, {Script(kMatchScript, {Key(scope, "match", matchKey), Key(scope, "room", room)},
                               {address_, room, std::to_string(timing_.expiryMs), std::to_string(seats)})});
        if (replies) {
          const RedisReply& reply = replies->front();
          // The script answers with a pair, owner and room, on success and with a plain 0 when the
          // candidate name is held elsewhere, so the number of items tells them apart. The owner
          // may be another process, whose room still had seats.
          answer.result = reply.items.size() == 2 ? ClaimResult::Claimed : ClaimResult::Taken;
          if (answer.result == ClaimResult::Claimed) {
            answer.owner = reply.items[0].text;
            answer.room = reply.items[1].text;
          }
        }
        return RegistryWorker::Answer([done, answer] { done(answer); });
      },
      [done] { done({}); });
}

std::vector<RedisCommand> RedisRegistry::PublishCommands(const std::string& scope, const LobbyListing& own) {
  const std::string expiry = std::to_string(timing_.expiryMs);
  std::vector<RedisCommand> commands;
  protocol::RoomList rooms;
  for (const ListedRoom& room : own.rooms) {
    // The claims come first, one per room in the order of own.rooms, because SyncNow matches reply
    // i to room i.
    commands.push_back(Script(kClaimScript, {Key(scope, "room", room.info.name)}, {address_, expiry}));
    // Players in hidden rooms are counted in the total, though the rooms themselves are not
    // listed.
    rooms.playersInRooms += room.activeCount;
    if (room.isVisible) rooms.rooms.push_back(room.info);
  }
  for (const ListedRoom& room : own.rooms)
    if (!room.matchKey.empty())
      commands.push_back(Script(kRenewMatchScript, {Key(scope, "match", room.matchKey)},
                                {address_, room.info.name, std::to_string(room.info.maxPlayers - room.activeCount),
                                 expiry, room.matchable ? "1" : "0"}));
  protocol::FriendList players{own.players};
  Published now{EncodeCapped(rooms, rooms.rooms), EncodeCapped(players, players.friends), {}};
  Published& last = published_[scope];
  const std::string lists = Key(scope, "lists", address_);
  // Unchanged lists are only renewed; readers then skip them by their stamp.
  if (now.rooms != last.rooms || now.players != last.players || last.stamp.empty()) {
    // The prefix and a growing number make each stamp new: with prefix "a1b2c3d4-" the seventh is
    // "a1b2c3d4-7". Readers compare stamps for equality only.
    now.stamp = stampPrefix_ + std::to_string(++stamps_);
    // One HSET writes the stamp and both lists, so a reader cannot pair a new stamp with old
    // lists.
    commands.push_back({"HSET", lists, "stamp", now.stamp, "rooms", now.rooms, "players", now.players});
    last = std::move(now);
  }
  // From here on the batch ends with the same four commands, and SyncNow finds this reply as
  // fourth from the end. With 3 rooms, no matches and changed lists there are 8 commands: claims
  // at 0 to 2, HSET at 3 and this one at 4. It answers 1 while the listing exists and 0 when it is
  // gone.
  commands.push_back({"PEXPIRE", lists, expiry});
  // Sent every time, not just once: another process removes this address from the set when it
  // finds the listing expired, and the next sync puts it back.
  commands.push_back({"SADD", Key(scope, "servers"), address_});
  // The set outlives every process by one expiry, no more.
  commands.push_back({"PEXPIRE", Key(scope, "servers"), std::to_string(2 * timing_.expiryMs)});
  // Must stay last, as SyncNow hands the final reply to ReadOthers as the member list.
  commands.push_back({"SMEMBERS", Key(scope, "servers")});
  return commands;
}

std::optional<LobbyListing> RedisRegistry::SyncNow(const std::string& scope, const LobbyListing& own) {
  const auto commands = PublishCommands(scope, own);
  const auto replies = Run(scope, commands);
  if (!replies) return std::nullopt;
  // A claim that did not answer 1 is reported and nothing more: the room stays in this process's
  // listing.
  for (std::size_t i = 0; i < own.rooms.size(); ++i)
    if (replies->at(i).integer != 1)
      Note(true, "room " + own.rooms[i].info.name + " is also claimed by another process");
  // A listing that expired meanwhile (Redis lost it) is written whole next time.
  if (replies->at(replies->size() - 4).integer != 1) published_[scope].stamp.clear();
  return ReadOthers(scope, replies->back());
}

std::optional<LobbyListing> RedisRegistry::ReadOthers(const std::string& scope, const RedisReply& members) {
  auto& seen = seen_[scope];
  // The first argument is the cap on rooms and players together; one stamp per key follows, which
  // is why the script compares KEYS[i] with ARGV[i + 1].
  std::vector<std::string> owners, keys, args{std::to_string(2 * kMaxListBytes)};  // rooms and players
  for (const RedisReply& member : members.items) {
    // The set includes this process, which is skipped. At most kMaxOthers listings are read;
    // members beyond that are left out of this round.
    if (member.text == address_ || member.text.empty() || owners.size() == kMaxOthers) continue;
    owners.push_back(member.text);
    keys.push_back(Key(scope, "lists", member.text));
    const auto found = seen.find(member.text);
    // An empty stamp matches no published one, so a process seen for the first time is sent in
    // full.
    args.push_back(found == seen.end() ? "" : found->second.stamp);
  }
  // Forgets processes that left the set. This has to happen even when no owners remain, because
  // the result is built from seen below.
  std::erase_if(
      seen, [&](const auto& entry) { return std::find(owners.begin(), owners.end(), entry.first) == owners.end(); });
  if (!owners.empty()) {
    const auto replies = Run(scope, {Script(kReadScript, std::move(keys), std::move(args))});
    if (!replies) return std::nullopt;
    const auto& states = replies->front().items;
    std::vector<RedisCommand> gone;
    // A state of 1 (unchanged) matches no branch, so the cached entry stays and is merged below.
    // Should the reply hold fewer items than owners, the rest keep their cached entries too.
    for (std::size_t i = 0; i < owners.size() && i < states.size(); ++i) {
      const RedisReply& state = states[i];
      if (state.kind == RedisReply::Kind::Integer && state.integer == 0) {
        seen.erase(owners[i]);
        gone.push_back({"SREM", Key(scope, "servers"), owners[i]});  // expired: that process is gone
      } else if (state.kind == RedisReply::Kind::Integer && state.integer == 2) {
        Seen& entry = seen[owners[i]];
        if (!entry.capped)
          Note(true, "registry: the listing of " + EscapeForLog(owners[i]) + " is past its size cap and left out");
        // capped is remembered so the warning appears once, until a listing of that process is
        // read again. The empty stamp has its size looked at anew on each sync.
        entry = {{}, {}, true};
      } else if (state.items.size() == 3) {
        // The stamp is kept even if a list fails to decode, so that list is not fetched again
        // until its owner publishes a change.
        Seen fresh{state.items[0].text, {}, false};
        protocol::RoomList rooms;
        if (DecodeText(state.items[1].text, rooms))
          for (auto& info : rooms.rooms) {
            // Copied before info is moved into the new entry on the next line.
            const std::int32_t active = info.playerCount;
            fresh.listing.rooms.push_back({std::move(info), true, active, owners[i]});
          }
        protocol::FriendList players;
        if (DecodeText(state.items[2].text, players)) fresh.listing.players = std::move(players.friends);
        seen[owners[i]] = std::move(fresh);
      }
    }
    // The result is ignored: the listings are already read, and an address left in the set is
    // found expired again at the next sync.
    if (!gone.empty()) Run(scope, gone);
  }
  LobbyListing others;
  for (const auto& [owner, entry] : seen) {
    others.rooms.insert(others.rooms.end(), entry.listing.rooms.begin(), entry.listing.rooms.end());
    others.players.insert(others.players.end(), entry.listing.players.begin(), entry.listing.players.end());
  }
  return others;
}

void RedisRegistry::Sync(const std::string& scope, LobbyListing own, Answer<std::optional<LobbyListing>> done) {
  worker_.Post(
      [this, scope, own = std::move(own), done]() {
        // Held through a shared pointer because std::function copies what it captures when it is
        // copied, and a listing can be large. The answer moves the listing out, so it can be run
        // only once.
        auto others = std::make_shared<std::optional<LobbyListing>>(SyncNow(scope, own));
        return RegistryWorker::Answer([done, others] { done(std::move(*others)); });
      },
      [done] { done(std::nullopt); });
}

void RedisRegistry::OwnerOf(const std::string& scope, const std::string& room,
                            Answer<std::optional<std::string>> done) {
  worker_.Post(
      [this, scope, room, done] {
        const auto replies = Run(
            scope, {Script(kTakeScript, {Key(scope, "room", room)}, {std::to_string(protocol::kMaxShortText), "0"})});
        std::optional<std::string> owner;
        // Only a text reply names an owner. A free name gives nil and a value past the cap gives
        // an error, and both leave owner empty.
        if (replies && replies->front().kind == RedisReply::Kind::Text) owner = replies->front().text;
        return RegistryWorker::Answer([done, owner] { done(owner); });
      },
      [done] { done(std::nullopt); });
}

void RedisRegistry::IssueTicket(const std::string& scope, const std::string& room, const std::string& userId,
                                Answer<std::string> done) {
  worker_.Post(
      [this, scope, room, userId, done] {
        // The value stored under the ticket is room and user joined by a newline, such as
        // "den\nu7"; RedeemTicket builds the same text to compare. Redis removes it after
        // ticketMs.
        std::string ticket = Room::MakeToken();
        const auto replies = Run(scope, {{"SET", Key(scope, "ticket", ticket), room + '\n' + userId, "PX",
                                          std::to_string(timing_.ticketMs), "NX"}});
        // With NX the SET answers with a status only if it stored the value; an existing key gives
        // nil, and the caller then gets an empty ticket.
        if (!replies || replies->front().kind != RedisReply::Kind::Status) ticket.clear();
        return RegistryWorker::Answer([done, ticket] { done(ticket); });
      },
      [done] { done({}); });
}

void RedisRegistry::RedeemTicket(const std::string& scope, const std::string& room, const std::string& userId,
                                 const std::string& ticket, Answer<bool> done) {
  // Key() drops an empty name and would give a key that belongs to no ticket, so this is refused
  // without asking Redis. The refusal still goes through the worker, so it arrives through Poll
  // like other answers.
  if (ticket.empty()) {
    worker_.Post([done] { return RegistryWorker::Answer([done] { done(false); }); }, [done] { done(false); });
    return;
  }
  // The length of this text is also the size cap given to the script: a longer stored value cannot
  // match, so Redis need not send it.
  const std::string expected = room + '\n' + userId;
  worker_.Post(
      [this, scope, ticket, expected, done] {
        // Taken and deleted in one step: a ticket works once, even when two processes race for it.
        const auto replies =
            Run(scope, {Script(kTakeScript, {Key(scope, "ticket", ticket)}, {std::to_string(expected.size()), "1"})});
        const bool valid =
            replies && replies->front().kind == RedisReply::Kind::Text && replies->front().text == expected;
        return RegistryWorker::Answer([done, valid] { done(valid); });
      },
      [done] { done(false); });
}

}  // namespace brimhold::server
