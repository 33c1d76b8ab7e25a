#pragma once

// Three room servers sharing one lobby through a real redis-server on a free loopback port,
// stepped in turn with their clients on the test's thread. Redis keeps its own (real) time,
// so each step lets a millisecond pass and every wait is a bounded count of steps.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/net_test_support.h"
#include "server/raw_peer.h"

namespace brimhold::testing {

// A redis-server child process with no persistence, in a temporary folder.
class RedisProcess {
public:
  static bool Available() { return std::filesystem::exists(Binary()); }

  explicit RedisProcess(std::uint16_t port = FreePort()) : port_(port) {
    folder_ = std::filesystem::temp_directory_path() /
              ("brimhold-redis-" + std::to_string(::getpid()) + "-" + std::to_string(port_));
    std::filesystem::create_directories(folder_);
    Start();
  }
  ~RedisProcess() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  std::uint16_t Port() const { return port_; }
  std::string Url() const { return "redis://127.0.0.1:" + std::to_string(port_); }
  bool Ready() const { return ready_; }

  void Start() {
    if (pid_ > 0) return;
    const std::string port = std::to_string(port_), dir = folder_.string(), binary = Binary();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl(binary.c_str(), binary.c_str(), "--port", port.c_str(), "--bind", "127.0.0.1", "--dir", dir.c_str(),
              "--save", "", "--appendonly", "no", "--loglevel", "warning", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ready_ = WaitForPong();
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    ready_ = false;
  }

private:
  static std::string Binary() { return "/usr/bin/redis-server"; }

  static std::uint16_t FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
  }

  // Up to five seconds for the server to answer a PING.
  bool WaitForPong() const {
    for (int attempt = 0; attempt < 500; ++attempt) {
      const int s = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(port_);
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      char reply[8] = {};
      const bool answered = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                            ::send(s, "PING\r\n", 6, 0) == 6 && ::recv(s, reply, sizeof reply - 1, 0) > 0;
      ::close(s);
      if (answered && std::string(reply).rfind("+PONG", 0) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::uint16_t port_;
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

class RegistryFixture : public NetFixture {
protected:
  static constexpr int kServers = 3;
  static constexpr std::uint32_t kExpiryMs = 1500;

  void SetUp() override {
    if (!RedisProcess::Available()) GTEST_SKIP() << "redis-server is not installed (scripts/install-deps.sh)";
    redis_ = std::make_unique<RedisProcess>();
    ASSERT_TRUE(redis_->Ready()) << "redis-server did not start";
    for (int i = 0; i < kServers; ++i) StartProcess(i);
  }
  void TearDown() override {
    raw_.clear();
    clients_.clear();
    others_.clear();
    server_.reset();
    redis_.reset();
  }

  server::ServerConfig RegistryConfig() const {
    server::ServerConfig config = TestConfig();
    config.registry = redis_->Url();
    config.registryExpiryMs = kExpiryMs;
    return config;
  }
  void StartProcess(int index) {
    ContextScope scope(startContext_);  // what a server logs while it starts
    std::string error;
    auto started = server::EmbeddedServer::StartDriven(
        RegistryConfig(), [this] { return clock_; }, &error);
    ASSERT_TRUE(started) << error;
    if (index == 0)
      server_ = std::move(started);
    else
      others_.push_back(std::move(started));
  }
  server::EmbeddedServer& Process(int index) { return index == 0 ? *server_ : *others_.at(index - 1); }
  // Ends a process at once, as a crash would, but for the goodbye to its clients.
  void Kill(int index) { others_.at(index - 1).reset(); }

  void AfterStep() override {
    for (auto& other : others_)
      if (other) other->Step();
    for (auto& peer : raw_) peer->Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  TestClient& ConnectedTo(int index, const std::string& name) {
    TestClient& c = AddClient(name);
    ServerSettings settings = Settings();
    settings.Port = Process(index).Port();
    c.With([&](NetworkService& n) {
      n.SetUserId(name);
      return n.ConnectUsingSettings(settings);
    });
    EXPECT_TRUE(StepUntil([&] { return c.net->InLobby(); })) << name << " did not reach the lobby";
    return c;
  }
  TestClient& CreatedOn(int index, const std::string& name, const std::string& room) {
    TestClient& c = ConnectedTo(index, name);
    c.With([&](NetworkService& n) { return n.CreateRoom(room, {}); });
    EXPECT_TRUE(StepUntil([&] { return c.net->InRoom(); })) << name << " did not create " << room;
    return c;
  }
  static bool Lists(const TestClient& c, const std::string& room) {
    for (const RoomListing& listing : c.net->RoomList())
      if (listing.Name == room) return true;
    return false;
  }
  static int Count(const TestClient& c, const std::string& callback) {
    int count = 0;
    for (const auto& entry : c.recorder.log) count += entry == callback;
    return count;
  }

  // A raw client of one process, greeted as userId.
  RawPeer& RawOn(int index, const std::string& userId) {
    raw_.push_back(RawPeer::Connect(Process(index).Port()));
    RawPeer& peer = *raw_.back();
    EXPECT_TRUE(StepUntil([&] { return peer.Connected(); }));
    peer.Send(protocol::Hello{protocol::kProtocolVersion, "brimhold-test", "test", userId, userId});
    EXPECT_TRUE(StepUntil([&] { return !peer.All<protocol::Welcome>().empty(); }));
    return peer;
  }

  ClientContext startContext_{"servers"};
  std::unique_ptr<RedisProcess> redis_;
  std::vector<std::unique_ptr<server::EmbeddedServer>> others_;
  std::vector<std::unique_ptr<RawPeer>> raw_;
};

}  // namespace brimhold::testing
