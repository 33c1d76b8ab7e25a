#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brimhold::server {

// One Redis node: HOST:PORT, plain or TLS.
struct RedisNode {
  std::string host;
  std::uint16_t port = 6379;
  bool tls = false;
  std::string Name() const { return host + ":" + std::to_string(port); }
};

// What a managed Redis asks of a client: a password and, for TLS, the certificates it trusts.
struct RedisSecurity {
  std::string password;  // empty: no AUTH
  std::string caFile;    // empty: the system's certificate store
};

struct RedisReply {
  enum class Kind : std::uint8_t { Nil, Integer, Text, Status, Error, Array };
  Kind kind = Kind::Nil;
  long long integer = 0;
  std::string text;  // of a bulk string, a status or an error
  std::vector<RedisReply> items;

  bool IsNil() const { return kind == Kind::Nil; }
  bool IsError() const { return kind == Kind::Error; }
  bool IsErrorOf(std::string_view code) const { return IsError() && text.starts_with(code); }
};

using RedisCommand = std::vector<std::string>;

// A blocking connection to one node, for a thread that may wait: every call has a deadline.
// Replies are capped in size as they arrive, before anything is parsed: a batch whose
// replies pass the cap fails and the link closes.
class RedisLink {
public:
  static constexpr int kTimeoutMs = 1000;                          // of a connect or a batch
  static constexpr std::size_t kMaxReplyBytes = 16 * 1024 * 1024;  // of one batch's replies

  // Connects, sets up TLS and authenticates; null with why on failure. db: SELECT it unless 0.
  static std::unique_ptr<RedisLink> Open(const RedisNode& node, const RedisSecurity& security, int db,
                                         std::string& why);
  ~RedisLink();
  RedisLink(const RedisLink&) = delete;
  RedisLink& operator=(const RedisLink&) = delete;

  // Sends every command, then reads every reply; nothing (why set, the link dead) when the
  // node cannot be reached or a reply is too large.
  std::optional<std::vector<RedisReply>> Run(const std::vector<RedisCommand>& commands, std::string& why);
  bool Dead() const { return dead_; }
  const RedisNode& Node() const { return node_; }

  std::uint64_t Commands() const { return commands_; }
  std::uint64_t CommandBytes() const { return commandBytes_; }

private:
  struct Tls;
  RedisLink(RedisNode node, int fd);
  bool StartTls(const RedisSecurity& security, std::string& why);
  bool Write(const std::string& bytes, std::int64_t deadlineMs, std::string& why);
  long Read(char* buffer, std::size_t size, std::int64_t deadlineMs, std::string& why);

  RedisNode node_;
  int fd_ = -1;
  std::unique_ptr<Tls> tls_;
  bool dead_ = false;
  std::uint64_t commands_ = 0, commandBytes_ = 0;
};

}  // namespace brimhold::server
