/*
 * Runs the server's main loop: each step lets the transport hand incoming traffic to the logic,
 * applies registry answers and, once the tick is due, runs the logic's tick and sends its streams.
 * Start opens the listening port first, because the registry address may be built from it.
 * Metrics, drain and reload work happens between these calls on the thread that makes them. Due
 * times are 32-bit milliseconds compared through signed differences, so they stay correct when the
 * clock wraps.
 */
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
// How often the server thread hands the metrics endpoint a new copy.
constexpr std::uint32_t kPublishMs = 1000;

// The first line of the file, without its line break.
bool ReadSecret(const std::string& path, std::string& secret) {
  std::ifstream file(path);
  if (!file || !std::getline(file, secret)) return false;
  // getline removes only the '\n'; from a file with CRLF line ends the '\r' would otherwise become
  // part of the password.
  if (!secret.empty() && secret.back() == '\r') secret.pop_back();
  return !secret.empty();
}

// Time counts from this call, so it starts near zero; the cast to 32 bits makes it wrap after
// about 49.7 days.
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
  // The first metrics line comes a whole interval after construction, not with the first tick.
  nextMetricsMs_ = NowMs() + config_.metricsIntervalMs;
}

bool RoomServer::Start(std::string* error) {
  if (!transport_.Listen(error)) return false;
  LogInfo("brimhold-server listening on port " + std::to_string(Port()) + " (region " + config_.region + ")");
  if (!config_.metricsAddress.empty()) {
    endpoint_ = std::make_unique<MetricsEndpoint>();
    if (!endpoint_->Start(config_.metricsAddress, error)) return false;
    LogInfo("metrics on http://" + config_.metricsAddress + "/metrics (port " + std::to_string(MetricsPort()) + ")");
    PublishMetrics(NowMs());
  }
  // With neither a registry address nor a maker, registry_ stays null, which the other methods
  // check for.
  return (config_.registry.empty() && !makeRegistry_) || StartRegistry(error);
}

bool RoomServer::StartRegistry(std::string* error) {
  const std::string address =
      config_.publicAddress.empty() ? config_.bindAddress + ":" + std::to_string(Port()) : config_.publicAddress;
  // A supplied maker takes precedence: config_.registry is then not even parsed.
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
  // With the tick due at 110 and waitMs 5, a step at 100 waits the full 5 and one at 108 waits 2.
  // At 113 the difference wraps to 4294967293, which reads as -3 when signed and is clamped to 0.
  const std::uint32_t untilTick = nextTickMs_ - NowMs();
  // Never wait past the next tick (the difference wraps like the clock).
  if (static_cast<std::int32_t>(untilTick) < static_cast<std::int32_t>(waitMs))
    waitMs = static_cast<std::uint32_t>(std::max<std::int32_t>(0, static_cast<std::int32_t>(untilTick)));
  // A registry answer is applied soon after it arrives: a join waiting on it waits no tick.
  if (registry_ && registry_->Waiting()) waitMs = std::min(waitMs, 1u);
  transport_.Service(logic_, waitMs, NowMs());
  logic_.PollRegistry(NowMs());
  // The clock is read again because the service call may have waited up to the tick's due time.
  if (static_cast<std::int32_t>(NowMs() - nextTickMs_) >= 0) Tick();
}

// Ticks whether or not the tick is due, and never waits for traffic.
void RoomServer::StepAndTick() {
  transport_.Service(logic_, 0, NowMs());
  Tick();
}

void RoomServer::Tick() {
  // Measured apart from clock_, which the caller may have supplied and which counts only whole
  // milliseconds.
  const auto started = std::chrono::steady_clock::now();
  const std::uint32_t now = NowMs();
  logic_.Tick(now);
  transport_.ExpireHandshakes(now);
  // The tick's streams leave in slices, with what arrived meanwhile handled (and relayed)
  // in between: a reliable message never waits behind all of them. Each service sends the
  // slice before it reads.
  while (transport_.SendStreams(kStreamSlice)) transport_.Service(logic_, 0, NowMs());
  transport_.Flush();
  // Counted from this tick's start, not from when it was due: with tickMs 50, a tick due at 1000
  // that starts at 1003 puts the next at 1053. Late ticks are therefore not made up in a burst.
  nextTickMs_ = now + config_.tickMs;
  metrics_.tickDuration.Observe(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  if (endpoint_ && static_cast<std::int32_t>(now - nextPublishMs_) >= 0) PublishMetrics(now);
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

// Needs endpoint_ to be set, which each caller ensures. Any call, the one from BeginDrain
// included, moves the next regular publication a full period on.
void RoomServer::PublishMetrics(std::uint32_t now) {
  nextPublishMs_ = now + kPublishMs;
  transport_.SampleRoundTrips(metrics_.reliableLatency);
  // The values read below go into this copy only; metrics_ keeps what is gathered over time, the
  // tick durations and round trips.
  ServerMetrics m = metrics_;
  logic_.AddMetrics(m);
  m.handshakes = transport_.HandshakeCount();
  transport_.AddTraffic(m);
  if (registry_) {
    const RegistryCounts counts = registry_->Counts();
    m.registryRoundTrips = counts.roundTrips;
    m.registryFailures = counts.failures;
  }
  m.hostedBots = hostedBots_;
  m.draining = Draining();
  endpoint_->Publish(std::move(m), Unhealthy(now));
}

// Why /healthz answers 503; empty while the server serves.
std::string RoomServer::Unhealthy(std::uint32_t now) {
  if (Draining()) return "draining";
  const bool reachable = !registry_ || registry_->Counts().reachable;
  // One reachable answer forgets the outage. With registryUnhealthyMs 5000, an outage first seen
  // at 20000 is reported from 25000 on, unless a check in between finds the registry reachable.
  if (reachable) unreachableSinceMs_.reset();
  if (!reachable && !unreachableSinceMs_) unreachableSinceMs_ = now;
  if (unreachableSinceMs_ && now - *unreachableSinceMs_ >= config_.registryUnhealthyMs) return "registry unreachable";
  return {};
}

void RoomServer::BeginDrain() {
  // KeepServing calls this on every pass while the drain flag is set; without the early return
  // each pass would push the deadline further away.
  if (Draining()) return;
  drainUntilMs_ = NowMs() + config_.drainLimitMs;
  logic_.Drain();
  LogInfo("draining: no new rooms or joins; " + std::to_string(logic_.PlayerCount()) + " players in " +
          std::to_string(logic_.RoomCount()) + " rooms play on for at most " +
          std::to_string(config_.drainLimitMs / 1000) + " s");
  // Published at once, so the health answer turns to draining without waiting for the next
  // periodic copy.
  if (endpoint_) PublishMetrics(NowMs());
}

// True once no players are left or the limit has passed. The first call past the limit also
// disconnects whoever remains; toldShutdown_ keeps later calls from repeating that.
bool RoomServer::Drained() {
  if (!Draining()) return false;
  if (logic_.PlayerCount() == 0) return true;
  if (static_cast<std::int32_t>(NowMs() - *drainUntilMs_) < 0) return false;
  if (!std::exchange(toldShutdown_, true)) {
    LogInfo("drain limit reached: telling " + std::to_string(logic_.PlayerCount()) + " players the server shuts down");
    transport_.DisconnectAll(protocol::DisconnectCause::ServerShutdown);
  }
  return true;
}

bool RoomServer::Reload() {
  // This text is what gets logged when no readConfig_ is set.
  std::string error = "the config cannot be read again";
  const std::optional<ServerConfig> read = readConfig_ ? readConfig_(&error) : std::nullopt;
  if (!read) {
    LogError("reload: " + error + "; nothing changed");
    return false;
  }
  ServerConfig applied = WithLiveChanges(config_, *read);
  // Rooms get a guard when they are made: turning it on or off takes a restart.
  const bool guardLive = (config_.guard == GuardMode::Off) == (read->guard == GuardMode::Off);
  // Going from Off to Enforce, or back, keeps the running mode; a change between two modes other
  // than Off applies live.
  if (!guardLive) applied.guard = config_.guard;
  for (const ConfigChange& change : ConfigChanges(config_, *read)) {
    if (change.live && (change.key != "guard" || guardLive))
      LogInfo("reload: " + change.key + " " + change.before + " -> " + change.after);
    else
      LogWarning("reload: " + change.key + " needs a restart (running " + change.before + ", file " + change.after +
                 ")");
  }
  // Assigned only after the loop, which reports the old values out of config_.
  config_ = applied;
  logic_.ApplyConfig(config_);
  return true;
}

bool RoomServer::KeepServing(ServerSignals& signals) {
  if (signals.stop) return false;
  // The exchange clears the request, so one signal causes one reload.
  if (signals.reload.exchange(false)) Reload();
  if (signals.drain) BeginDrain();
  // Drained() must stay the first operand: it disconnects the remaining players at the limit,
  // which has to happen even when the process is not to exit afterwards.
  return !(Drained() && signals.exitWhenDrained);
}

// Watches only the stop flag, without the reload and drain handling of KeepServing. A stop is
// noticed after the current step, which waits at most 5 ms for traffic.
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
