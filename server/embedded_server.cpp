/*
 * Runs a RoomServer inside this process in one of two ways. Listen binds it to loopback on a free
 * port; then Start gives it a thread that runs until the destructor raises stop_, while
 * StartDriven gives it the caller's clock and a log context instead. Step and Drain act only when
 * that context exists, so it also marks driven mode.
 */
#include "server/embedded_server.h"

#include <pthread.h>
#include <time.h>

#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "server/room_server.h"

namespace brimhold::server {

std::unique_ptr<EmbeddedServer> EmbeddedServer::Listen(ServerConfig config, std::function<std::uint32_t()> clock,
                                                       std::string* error, std::shared_ptr<RoomGuardFactory> guards,
                                                       RegistryMaker registry) {
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<EmbeddedServer> embedded(new EmbeddedServer());
  config.port = 0;
  config.bindAddress = embedded->host_;
  embedded->server_ =
      std::make_unique<RoomServer>(std::move(config), std::move(clock), std::move(guards), std::move(registry));
  if (!embedded->server_->Start(error)) return nullptr;
  // With port 0 the system chooses, so the number is known only after Start has succeeded.
  embedded->port_ = embedded->server_->Port();
  return embedded;
}

std::unique_ptr<EmbeddedServer> EmbeddedServer::Start(ServerConfig config, std::string* error,
                                                      std::shared_ptr<RoomGuardFactory> guards) {
  auto embedded = Listen(std::move(config), {}, error, std::move(guards));
  if (!embedded) return nullptr;
  // The server logs into its own context, so no client's log sees its lines.
  embedded->thread_ = std::thread([server = embedded->server_.get(), stop = &embedded->stop_] {
    // Linux takes at most 15 characters for a thread name and refuses a longer one.
    pthread_setname_np(pthread_self(), "room-server");  // so that profiles and top can tell it apart
    ClientContext context("server");
    ContextScope scope(context);
    server->Run(*stop);
  });
  return embedded;
}

std::unique_ptr<EmbeddedServer> EmbeddedServer::StartDriven(ServerConfig config, std::function<double()> seconds,
                                                            std::string* error,
                                                            std::shared_ptr<RoomGuardFactory> guards,
                                                            RegistryMaker registry) {
  // Milliseconds as the clients count them, so both sides agree on every timestamp.
  auto clock = [seconds = std::move(seconds)] {
    // Going through 64 bits makes the count wrap where a direct conversion would be undefined:
    // 4294967.5 seconds is 4294967500 ms, which becomes 204. seconds() must not be negative.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds() * 1000.0));
  };
  auto embedded = Listen(std::move(config), std::move(clock), error, std::move(guards), std::move(registry));
  if (embedded) embedded->drivenContext_ = std::make_unique<ClientContext>("server");
  return embedded;
}

void EmbeddedServer::Step() {
  if (!drivenContext_) return;
  ContextScope scope(*drivenContext_);
  server_->StepAndTick();
}

void EmbeddedServer::Drain() {
  if (!drivenContext_) return;
  ContextScope scope(*drivenContext_);
  server_->BeginDrain();
}

const std::map<std::string, std::uint64_t>& EmbeddedServer::GuardFindings() const {
  return server_->Logic().GuardFindings();
}

// Needs a driven server: the context is dereferenced without a check.
LogSink& EmbeddedServer::Log() {
  ContextScope scope(*drivenContext_);
  return CurrentLog();
}

double EmbeddedServer::CpuSeconds() const {
  clockid_t clock;
  timespec used{};
  if (pthread_getcpuclockid(const_cast<std::thread&>(thread_).native_handle(), &clock) != 0 ||
      clock_gettime(clock, &used) != 0)
    return 0;
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

// The thread uses server_ and stop_ through raw pointers, so it is joined before any member goes.
// An object whose Listen failed has neither thread nor context and skips both branches.
EmbeddedServer::~EmbeddedServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (drivenContext_) {
    ContextScope scope(*drivenContext_);
    server_->Shutdown();
  }
}

}  // namespace brimhold::server
