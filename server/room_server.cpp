#include "server/room_server.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "platform/log/log.h"
#include "server/registry_redis.h"

namespace brimhold::server {

namespace {

// Stream batches handed to ENet between two looks at incoming traffic.
constexpr std::size_t kStreamSlice = 64;

// The first line of the file, without its line break.
bool ReadSecret(const std::string& path, std::string& secret) {
  std::ifstream file(path);
  if (!file || !std::getline(file, secret)) return false;
  if (!secret.empty() && secret.back() == '\r') secret.pop_back();
  return !secret.empty();
}

RoomServer::Clock SteadyClock() {
  return [start = std::chrono::steady_clock::now()] {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  };
}

}  // namespace

RoomServer::RoomServer(ServerConfig config, Clock clock, std::shared_ptr<RoomGuardFactory> guards,
                       RegistryMaker registry)
    : config_(std::move(config)),
      clock_(clock ? std::move(clock) : SteadyClock()),
      guards_(std::move(guards)),
      makeRegistry_(std::move(registry)),
      transport_(config_),
      logic_(config_, transport_, guards_.get()) {
  nextMetricsMs_ = NowMs() + config_.metricsIntervalMs;
}

bool RoomServer::Start(std::string* error) {
  if (!transport_.Listen(error)) return false;
  LogInfo("brimhold-server listening on port " + std::to_string(Port()) + " (region " + config_.region + ")");
  return (config_.registry.empty() && !makeRegistry_) || StartRegistry(error);
}

bool RoomServer::StartRegistry(std::string* error) {
  const std::string address =
      config_.publicAddress.empty() ? config_.bindAddress + ":" + std::to_string(Port()) : config_.publicAddress;
  if (makeRegistry_) {
    registry_ = makeRegistry_(address);
    logic_.SetRegistry(registry_.get());
    return true;
  }
  const auto where = ParseRedisUrl(config_.registry);
  if (!where) {
    if (error) *error = "the registry is not redis[s]://HOST:PORT[/DB]: " + config_.registry;
    return false;
  }
  RedisSecurity security{{}, config_.registryCaFile};
  if (!config_.registryPasswordFile.empty() && !ReadSecret(config_.registryPasswordFile, security.password)) {
    if (error) *error = "cannot read the registry password file " + config_.registryPasswordFile;
    return false;
  }
  // "sharing the lobby ..." is logged once the registry has answered.
  registry_ = std::make_unique<RedisRegistry>(*where, std::move(security), address, TimingFor(config_.registryExpiryMs),
                                              config_.registry);
  logic_.SetRegistry(registry_.get());
  return true;
}

void RoomServer::Step(std::uint32_t waitMs) {
  const std::uint32_t untilTick = nextTickMs_ - NowMs();
  // Never wait past the next tick (the difference wraps like the clock).
  if (static_cast<std::int32_t>(untilTick) < static_cast<std::int32_t>(waitMs))
    waitMs = static_cast<std::uint32_t>(std::max<std::int32_t>(0, static_cast<std::int32_t>(untilTick)));
  // A registry answer is applied soon after it arrives: a join waiting on it waits no tick.
  if (registry_ && registry_->Waiting()) waitMs = std::min(waitMs, 1u);
  transport_.Service(logic_, waitMs, NowMs());
  logic_.PollRegistry(NowMs());
  if (static_cast<std::int32_t>(NowMs() - nextTickMs_) >= 0) Tick();
}

void RoomServer::StepAndTick() {
  transport_.Service(logic_, 0, NowMs());
  Tick();
}

void RoomServer::Tick() {
  const std::uint32_t now = NowMs();
  logic_.Tick(now);
  transport_.ExpireHandshakes(now);
  // The tick's streams leave in slices, with what arrived meanwhile handled (and relayed)
  // in between: a reliable message never waits behind all of them. Each service sends the
  // slice before it reads.
  while (transport_.SendStreams(kStreamSlice)) transport_.Service(logic_, 0, NowMs());
  transport_.Flush();
  nextTickMs_ = now + config_.tickMs;
  if (config_.metricsIntervalMs > 0 && static_cast<std::int32_t>(now - nextMetricsMs_) >= 0) {
    LogMetrics();
    nextMetricsMs_ = now + config_.metricsIntervalMs;
  }
}

void RoomServer::LogMetrics() {
  std::string line = "metrics: peers " + std::to_string(logic_.SessionCount()) + ", rooms " +
                     std::to_string(logic_.RoomCount()) + ", stored bytes " + std::to_string(logic_.StoredBytes()) +
                     ", malformed " + std::to_string(logic_.MalformedCount()) + ", guard";
  if (logic_.GuardFindings().empty()) line += " clean";
  for (const auto& [rule, count] : logic_.GuardFindings()) line += " [" + rule + ": " + std::to_string(count) + "]";
  LogInfo(line);
}

void RoomServer::Run(const std::atomic<bool>& stop) {
  while (!stop.load(std::memory_order_relaxed)) Step(5);
  Shutdown();
}

void RoomServer::Shutdown() {
  transport_.DisconnectAll(protocol::DisconnectCause::ServerShutdown);
  // Let the disconnect commands leave before the host goes.
  for (int i = 0; i < 5; ++i) transport_.Service(logic_, 2, NowMs());
}

}  // namespace brimhold::server
