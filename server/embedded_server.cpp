#include "server/embedded_server.h"

#include <pthread.h>
#include <time.h>

#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "server/room_server.h"

namespace brimhold::server {

std::unique_ptr<EmbeddedServer> EmbeddedServer::Start(ServerConfig config, std::string* error) {
  std::unique_ptr<EmbeddedServer> embedded(new EmbeddedServer());
  config.port = 0;
  config.bindAddress = embedded->host_;
  embedded->server_ = std::make_unique<RoomServer>(std::move(config));
  if (!embedded->server_->Start(error)) return nullptr;
  embedded->port_ = embedded->server_->Port();
  // The server logs into its own context, so no client's log sees its lines.
  embedded->thread_ = std::thread([server = embedded->server_.get(), stop = &embedded->stop_] {
    ClientContext context("server");
    ContextScope scope(context);
    server->Run(*stop);
  });
  return embedded;
}

double EmbeddedServer::CpuSeconds() const {
  clockid_t clock;
  timespec used{};
  if (pthread_getcpuclockid(const_cast<std::thread&>(thread_).native_handle(), &clock) != 0 ||
      clock_gettime(clock, &used) != 0)
    return 0;
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

EmbeddedServer::~EmbeddedServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace brimhold::server
