/*
 * Forks a redis-server bound to loopback and counts it as up once it answers a raw PING.
 * Construction makes a folder named after the test process and the port, then starts the child;
 * destruction stops it and deletes the folder. Stop and Start may alternate on one object: port,
 * options and folder stay the same, so clients find the restarted server where it was. Callers
 * check Ready after construction and after each Start, because a server that never answers is
 * reported only there.
 */
#pragma once

// A real redis-server for tests and benchmarks: a child process on a free loopback port.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace brimhold::testing {

// A redis-server child process with no persistence, in a temporary folder.
class RedisProcess {
public:
  static bool Available() { return std::filesystem::exists(Binary()); }

  // extra: more redis-server options (a cluster node's, a password).
  explicit RedisProcess(std::vector<std::string> extra = {}, std::uint16_t port = FreePort())
      : port_(port), extra_(std::move(extra)) {
    folder_ = std::filesystem::temp_directory_path() /
              ("brimhold-redis-" + std::to_string(::getpid()) + "-" + std::to_string(port_));
    std::filesystem::create_directories(folder_);
    Start();
  }
  ~RedisProcess() {
    Stop();
    // The error_code overload keeps a failed delete from throwing out of the destructor.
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
      std::vector<std::string> args{binary,   "--port", port,           "--bind", "127.0.0.1",  "--dir",  dir,
                                    "--save", "",       "--appendonly", "no",     "--loglevel", "warning"};
      args.insert(args.end(), extra_.begin(), extra_.end());
      // execv takes a null-terminated array of mutable char pointers. These point into args, so
      // args must not change once they are collected.
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    ready_ = WaitForPong();
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // Clearing pid_ lets Start fork again and makes a second Stop, such as the destructor's, do
    // nothing.
    pid_ = -1;
    ready_ = false;
  }

private:
  static std::string Binary() { return "/usr/bin/redis-server"; }

public:
  static std::uint16_t FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind takes a free one from the kernel and getsockname reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
  }

private:
  // Up to five seconds for the server to answer a PING (or, with a password, to refuse it).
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
      // The seven characters that recv may fill are just enough for "-NOAUTH"; the eighth byte
      // stays zero and ends the string.
      if (answered && (std::string(reply).rfind("+PONG", 0) == 0 || std::string(reply).rfind("-NOAUTH", 0) == 0))
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::uint16_t port_;
  std::vector<std::string> extra_;
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace brimhold::testing
