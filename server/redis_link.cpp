/*
 * Keeps one connection to a Redis node, plain or over TLS, and runs batches of commands on it.
 * Open connects, does the TLS handshake if the node asks for it, then logs in and selects the
 * database through Run. Run sends a whole batch at once and collects one reply per command, in
 * order. The socket never blocks: each read or write is tried first and then waits in poll, up to
 * a deadline. The first failure in Run marks the link dead for good.
 */
#include "server/redis_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace brimhold::server {

namespace {

// A steady clock, so a change of the system time can't stretch or cut a deadline.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Waits until fd is ready for events or the deadline passes.
bool WaitFor(int fd, short events, std::int64_t deadlineMs) {
  for (;;) {
    // Worked out anew on each turn, so a wait interrupted by a signal resumes with only the time
    // that is left.
    const std::int64_t left = deadlineMs - NowMs();
    if (left <= 0) return false;
    pollfd p{fd, events, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    // An error or hang-up on the socket also counts as ready; the caller's next socket call
    // reports it.
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// Tries the resolved addresses in order until one connects, all under the same deadline. Returns a
// non-blocking socket that the caller owns, or -1 with the reason in why.
int ConnectTcp(const RedisNode& node, std::int64_t deadlineMs, std::string& why) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(node.host.c_str(), std::to_string(node.port).c_str(), &hints, &found) != 0 || !found) {
    why = "cannot resolve " + node.host;
    return -1;
  }
  int fd = -1;
  for (const addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    // A non-blocking connect normally reports EINPROGRESS. The socket turns writable when the
    // attempt ends, whether it worked or not, and SO_ERROR then tells which.
    const bool started = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS;
    int error = 0;
    socklen_t size = sizeof error;
    if (!started || !WaitFor(fd, POLLOUT, deadlineMs) || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 ||
        error != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(found);
  if (fd < 0) why = "cannot connect to " + node.Name();
  return fd;
}

std::string TlsError() {
  char text[256] = {};
  ERR_error_string_n(ERR_get_error(), text, sizeof text);
  return text;
}

// Makes a deep copy, nested arrays included, so the hiredis reply can be freed right after. Text
// is copied by length and may hold zero bytes. Types not handled here, nil among them, keep the
// default RedisReply.
RedisReply Convert(const redisReply& r) {
  RedisReply out;
  switch (r.type) {
    case REDIS_REPLY_INTEGER:
      out.kind = RedisReply::Kind::Integer;
      out.integer = r.integer;
      break;
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
    case REDIS_REPLY_ERROR:
      out.kind = r.type == REDIS_REPLY_STRING   ? RedisReply::Kind::Text
                 : r.type == REDIS_REPLY_STATUS ? RedisReply::Kind::Status
                                                : RedisReply::Kind::Error;
      out.text.assign(r.str, r.len);
      break;
    case REDIS_REPLY_ARRAY:
      out.kind = RedisReply::Kind::Array;
      for (std::size_t i = 0; i < r.elements; ++i) out.items.push_back(Convert(*r.element[i]));
      break;
    default:
      break;
  }
  return out;
}

}  // namespace

struct RedisLink::Tls {
  SSL_CTX* context = nullptr;
  SSL* ssl = nullptr;
  ~Tls() {
    if (ssl) SSL_free(ssl);
    if (context) SSL_CTX_free(context);
  }
};

RedisLink::RedisLink(RedisNode node, int fd) : node_(std::move(node)), fd_(fd) {}

RedisLink::~RedisLink() {
  // The TLS state goes first, while its descriptor is still open. SSL_free doesn't close a
  // descriptor set with SSL_set_fd, so the link closes it.
  tls_.reset();
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<RedisLink> RedisLink::Open(const RedisNode& node, const RedisSecurity& security, int db,
                                           std::string& why) {
  // The connect, the handshake and the set-up commands each get a kTimeoutMs of their own.
  const int fd = ConnectTcp(node, NowMs() + kTimeoutMs, why);
  if (fd < 0) return nullptr;
  // The link owns the socket from here, so each early return below closes it.
  std::unique_ptr<RedisLink> link(new RedisLink(node, fd));
  if (node.tls && !link->StartTls(security, why)) return nullptr;
  std::vector<RedisCommand> setUp;
  // AUTH comes first, because a node with a password refuses SELECT before it.
  if (!security.password.empty()) setUp.push_back({"AUTH", security.password});
  if (db != 0) setUp.push_back({"SELECT", std::to_string(db)});
  if (setUp.empty()) return link;
  const auto replies = link->Run(setUp, why);
  if (!replies) return nullptr;
  // Run succeeds even when the node answers with an error, so each reply has to be looked at.
  for (std::size_t i = 0; i < replies->size(); ++i)
    if ((*replies)[i].IsError()) {
      // The node's words, never the password.
      const bool auth = i == 0 && !security.password.empty();
      why = (auth ? "refused the password: " : "refused the database: ") + (*replies)[i].text.substr(0, 120);
      return nullptr;
    }
  return link;
}

bool RedisLink::StartTls(const RedisSecurity& security, std::string& why) {
  tls_ = std::make_unique<Tls>();
  tls_->context = SSL_CTX_new(TLS_client_method());
  if (!tls_->context) return why = "TLS: " + TlsError(), false;
  SSL_CTX_set_min_proto_version(tls_->context, TLS1_2_VERSION);
  // With this a certificate that doesn't verify fails the handshake, so no command is sent over
  // such a link.
  SSL_CTX_set_verify(tls_->context, SSL_VERIFY_PEER, nullptr);
  const bool trusted = security.caFile.empty()
                           ? SSL_CTX_set_default_verify_paths(tls_->context) == 1
                           : SSL_CTX_load_verify_locations(tls_->context, security.caFile.c_str(), nullptr) == 1;
  if (!trusted) return why = "TLS: cannot load the trusted certificates: " + TlsError(), false;
  tls_->ssl = SSL_new(tls_->context);
  SSL_set_fd(tls_->ssl, fd_);
  // The certificate must name the host asked for: an address, or a name (also sent as SNI).
  in6_addr scratch{};
  const bool isAddress = ::inet_pton(AF_INET, node_.host.c_str(), &scratch) == 1 ||
                         ::inet_pton(AF_INET6, node_.host.c_str(), &scratch) == 1;
  X509_VERIFY_PARAM* param = SSL_get0_param(tls_->ssl);
  if (isAddress) {
    X509_VERIFY_PARAM_set1_ip_asc(param, node_.host.c_str());
  } else {
    // Sent for names only, as SNI doesn't carry IP addresses.
    SSL_set_tlsext_host_name(tls_->ssl, node_.host.c_str());
    SSL_set1_host(tls_->ssl, node_.host.c_str());
  }
  const std::int64_t deadline = NowMs() + kTimeoutMs;
  // On a non-blocking socket the handshake takes several calls; each says whether it waits to read
  // or to write. Any other state, or the deadline, ends it.
  for (;;) {
    const int result = SSL_connect(tls_->ssl);
    if (result == 1) return true;
    const int wants = SSL_get_error(tls_->ssl, result);
    const short events = wants == SSL_ERROR_WANT_READ ? POLLIN : wants == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
    if (events == 0 || !WaitFor(fd_, events, deadline)) {
      // A certificate problem is reported ahead of the general error, as it says more precisely
      // what went wrong.
      const long verified = SSL_get_verify_result(tls_->ssl);
      why = verified != X509_V_OK ? std::string("TLS: ") + X509_verify_cert_error_string(verified)
                                  : "TLS handshake failed: " + TlsError();
      return false;
    }
  }
}

// Sends all the bytes or fails; part of them may have gone out by then, which is why Run gives up
// the link.
bool RedisLink::Write(const std::string& bytes, std::int64_t deadlineMs, std::string& why) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const char* data = bytes.data() + sent;
    const std::size_t size = bytes.size() - sent;
    // TLS may have to read before it can write, so the direction to wait for is set on each turn.
    // Until then the loop repeats SSL_write with the same data and size, as OpenSSL expects of a
    // retry.
    short waitFor = POLLOUT;
    long wrote = -1;
    if (tls_) {
      const int n = SSL_write(tls_->ssl, data, static_cast<int>(size));
      if (n > 0)
        wrote = n;
      else if (SSL_get_error(tls_->ssl, n) == SSL_ERROR_WANT_READ)
        waitFor = POLLIN;
      else if (SSL_get_error(tls_->ssl, n) != SSL_ERROR_WANT_WRITE)
        return why = "TLS write failed", false;
    } else {
      // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
      // would end the process.
      wrote = ::send(fd_, data, size, MSG_NOSIGNAL);
      if (wrote < 0 && errno != EAGAIN && errno != EINTR) return why = std::strerror(errno), false;
    }
    if (wrote > 0) {
      sent += static_cast<std::size_t>(wrote);
      continue;
    }
    if (!WaitFor(fd_, waitFor, deadlineMs)) return why = "timed out sending", false;
  }
  return true;
}

// Returns at least one byte or -1, never 0: a closed connection counts as a failure. Reading comes
// before waiting because TLS may hold decrypted bytes that poll can't see on the socket.
long RedisLink::Read(char* buffer, std::size_t size, std::int64_t deadlineMs, std::string& why) {
  for (;;) {
    short waitFor = POLLIN;
    if (tls_) {
      const int n = SSL_read(tls_->ssl, buffer, static_cast<int>(size));
      if (n > 0) return n;
      const int error = SSL_get_error(tls_->ssl, n);
      if (error == SSL_ERROR_WANT_WRITE)
        waitFor = POLLOUT;
      else if (error != SSL_ERROR_WANT_READ)
        return why = "the connection closed", -1;
    } else {
      const long n = ::recv(fd_, buffer, size, 0);
      if (n > 0) return n;
      if (n == 0) return why = "the connection closed", -1;
      if (errno != EAGAIN && errno != EINTR) return why = std::strerror(errno), -1;
    }
    if (!WaitFor(fd_, waitFor, deadlineMs)) return why = "timed out waiting for a reply", -1;
  }
}

// Either returns as many replies as there were commands or fails as a whole. An error reply from
// the node counts as a reply and leaves the link usable.
std::optional<std::vector<RedisReply>> RedisLink::Run(const std::vector<RedisCommand>& commands, std::string& why) {
  // After a failure, late replies could still arrive and be taken for those of the next batch, so
  // a dead link is not used again.
  if (dead_) return why = "the connection is closed", std::nullopt;
  std::string out;
  for (const RedisCommand& command : commands) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& arg : command) {
      argv.push_back(arg.data());
      lengths.push_back(arg.size());
    }
    char* formatted = nullptr;
    // Arguments go with their lengths, so they may hold spaces, line breaks or zero bytes.
    const int length = redisFormatCommandArgv(&formatted, static_cast<int>(argv.size()), argv.data(), lengths.data());
    if (length < 0) return why = "out of memory", dead_ = true, std::nullopt;
    out.append(formatted, static_cast<std::size_t>(length));
    redisFreeCommand(formatted);
    ++commands_;
    commandBytes_ += static_cast<std::uint64_t>(length);
  }
  // One deadline covers the sending and all the replies, not each command.
  const std::int64_t deadline = NowMs() + kTimeoutMs;
  if (!Write(out, deadline, why)) return dead_ = true, std::nullopt;

  std::unique_ptr<redisReader, void (*)(redisReader*)> reader(redisReaderCreate(), redisReaderFree);
  std::vector<RedisReply> replies;
  std::size_t received = 0;
  char buffer[16 * 1024];
  while (replies.size() < commands.size()) {
    void* raw = nullptr;
    // Asked before reading more, since one read can bring several replies. No error and a null raw
    // means the next reply isn't complete yet.
    if (redisReaderGetReply(reader.get(), &raw) != REDIS_OK)
      return why = "a malformed reply", dead_ = true, std::nullopt;
    if (raw) {
      replies.push_back(Convert(*static_cast<redisReply*>(raw)));
      freeReplyObject(raw);
      continue;
    }
    const long n = Read(buffer, sizeof buffer, deadline, why);
    if (n < 0) return dead_ = true, std::nullopt;
    received += static_cast<std::size_t>(n);
    // The cap covers all replies of the batch together and is checked before the bytes reach the
    // reader, which limits what it can buffer.
    if (received > kMaxReplyBytes) return why = "a reply past its size cap", dead_ = true, std::nullopt;
    redisReaderFeed(reader.get(), buffer, static_cast<std::size_t>(n));
  }
  return replies;
}

}  // namespace brimhold::server
