#include "server/config.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>

#include "platform/json/json.h"
#include "server/metrics_endpoint.h"
#include "server/registry_redis.h"

namespace brimhold::server {
namespace {

using Entries = std::map<std::string, std::string>;

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool ParseJson(const std::string& text, Entries& out, std::string& why) {
  const auto json = brimhold::ParseJson(text);
  if (!json || !json->is_object()) {
    why = "not a JSON object";
    return false;
  }
  for (const auto& [key, value] : json->items())
    out[key] = value.is_string() ? value.get<std::string>() : DumpJson(value);
  return true;
}

bool ParseKeyValues(const std::string& text, Entries& out, std::string& why) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      why = "line " + std::to_string(number) + " is not key=value";
      return false;
    }
    out[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
  return true;
}

template <class T> bool ParseNumber(const std::string& text, T& out, T minimum) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value < static_cast<long long>(minimum) || static_cast<unsigned long long>(value) > std::numeric_limits<T>::max())
    return false;
  out = static_cast<T>(value);
  return true;
}

using Setter = std::function<bool(ServerConfig&, const std::string&)>;

template <class T> Setter Number(T ServerConfig::*field, T minimum = 1) {
  return [field, minimum](ServerConfig& c, const std::string& v) { return ParseNumber(v, c.*field, minimum); };
}

const std::map<std::string, Setter>& Setters() {
  static const std::map<std::string, Setter> setters = {
      {"port", Number(&ServerConfig::port, std::uint16_t{0})},
      {"region",
       [](ServerConfig& c, const std::string& v) {
         c.region = v;
         return !v.empty();
       }},
      {"bindAddress",
       [](ServerConfig& c, const std::string& v) {
         c.bindAddress = v;
         return !v.empty();
       }},
      {"registry",
       [](ServerConfig& c, const std::string& v) {
         c.registry = v;
         return v.empty() || ParseRedisUrl(v).has_value();
       }},
      {"registryPasswordFile",
       [](ServerConfig& c, const std::string& v) {
         c.registryPasswordFile = v;
         return true;
       }},
      {"registryCaFile",
       [](ServerConfig& c, const std::string& v) {
         c.registryCaFile = v;
         return true;
       }},
      {"publicAddress",
       [](ServerConfig& c, const std::string& v) {
         c.publicAddress = v;
         return true;
       }},
      {"registryExpiryMs", Number(&ServerConfig::registryExpiryMs, std::uint32_t{100})},
      {"maxPeers", Number(&ServerConfig::maxPeers)},
      {"maxRooms", Number(&ServerConfig::maxRooms)},
      {"maxPlayersPerRoom", Number(&ServerConfig::maxPlayersPerRoom)},
      {"maxMessageBytes", Number(&ServerConfig::maxMessageBytes, std::size_t{256})},
      {"maxMessagesPerSecond", Number(&ServerConfig::maxMessagesPerSecond)},
      {"malformedLimit", Number(&ServerConfig::malformedLimit)},
      {"maxCachedEventsPerRoom", Number(&ServerConfig::maxCachedEventsPerRoom, std::size_t{0})},
      {"maxObjectsPerActor", Number(&ServerConfig::maxObjectsPerActor, std::size_t{0})},
      {"maxPropertiesPerTable", Number(&ServerConfig::maxPropertiesPerTable)},
      {"maxPlayerTtlMs", Number(&ServerConfig::maxPlayerTtlMs, 0)},
      {"tickMs", Number(&ServerConfig::tickMs)},
      {"streamDatagramBytes", Number(&ServerConfig::streamDatagramBytes, std::size_t{256})},
      {"compressFromBytes", Number(&ServerConfig::compressFromBytes, std::size_t{0})},
      {"peerTimeoutMs", Number(&ServerConfig::peerTimeoutMs, std::uint32_t{100})},
      {"maxPeersPerAddress", Number(&ServerConfig::maxPeersPerAddress)},
      {"maxHalfOpenPerAddress", Number(&ServerConfig::maxHalfOpenPerAddress)},
      {"handshakeTimeoutMs", Number(&ServerConfig::handshakeTimeoutMs, std::uint32_t{100})},
      {"maxRoomsPerPeer", Number(&ServerConfig::maxRoomsPerPeer)},
      {"maxRoomsPerAddress", Number(&ServerConfig::maxRoomsPerAddress)},
      {"maxLobbyOpsPerSecond", Number(&ServerConfig::maxLobbyOpsPerSecond)},
      {"maxRejoinFailures", Number(&ServerConfig::maxRejoinFailures)},
      {"maxTargetActors", Number(&ServerConfig::maxTargetActors)},
      {"maxStreamBytesPerSecond", Number(&ServerConfig::maxStreamBytesPerSecond, std::uint32_t{1024})},
      {"maxRelayBytesPerSecond", Number(&ServerConfig::maxRelayBytesPerSecond, std::uint32_t{64 * 1024})},
      {"maxValueBytes", Number(&ServerConfig::maxValueBytes, std::size_t{16})},
      {"maxTableBytes", Number(&ServerConfig::maxTableBytes, std::size_t{16})},
      {"maxRoomPropertyBytes", Number(&ServerConfig::maxRoomPropertyBytes, std::size_t{16})},
      {"maxLobbyValueBytes", Number(&ServerConfig::maxLobbyValueBytes, std::size_t{0})},
      {"maxLobbyBytesPerRoom", Number(&ServerConfig::maxLobbyBytesPerRoom, std::size_t{0})},
      {"maxRoomListBytes", Number(&ServerConfig::maxRoomListBytes, std::size_t{1024})},
      {"maxInstantiationDataBytes", Number(&ServerConfig::maxInstantiationDataBytes, std::size_t{0})},
      {"maxCachedBytesPerRoom", Number(&ServerConfig::maxCachedBytesPerRoom, std::size_t{0})},
      {"maxCachedBytesPerActor", Number(&ServerConfig::maxCachedBytesPerActor, std::size_t{0})},
      {"maxStoredBytes", Number(&ServerConfig::maxStoredBytes, std::size_t{0})},
      {"maxSendQueueBytes", Number(&ServerConfig::maxSendQueueBytes, std::size_t{64 * 1024})},
      {"maxHostedBots", Number(&ServerConfig::maxHostedBots, std::size_t{0})},
      {"botThreads", Number(&ServerConfig::botThreads, std::uint32_t{0})},
      {"guard", [](ServerConfig& c, const std::string& v) { return ParseGuardMode(v, c.guard); }},
      {"guardStrikeLimit", Number(&ServerConfig::guardStrikeLimit)},
      {"metricsIntervalMs", Number(&ServerConfig::metricsIntervalMs, std::uint32_t{0})},
      {"metricsAddress",
       [](ServerConfig& c, const std::string& v) {
         c.metricsAddress = v;
         std::string host;
         std::uint16_t port = 0;
         return v.empty() || ParseListenAddress(v, host, port);
       }},
      {"registryUnhealthyMs", Number(&ServerConfig::registryUnhealthyMs)},
      {"drainLimitMs", Number(&ServerConfig::drainLimitMs, std::uint32_t{0})},
  };
  return setters;
}

}  // namespace

bool ParseGuardMode(const std::string& text, GuardMode& mode) {
  static const std::map<std::string, GuardMode> modes = {
      {"off", GuardMode::Off}, {"report", GuardMode::Report}, {"enforce", GuardMode::Enforce}};
  const auto found = modes.find(text);
  if (found == modes.end()) return false;
  mode = found->second;
  return true;
}

ServerConfig OneMachineConfig(ServerConfig base) {
  base.maxPeersPerAddress = base.maxPeers;
  base.maxHalfOpenPerAddress = base.maxPeers;
  base.maxRoomsPerAddress = base.maxRooms;
  return base;
}

std::optional<ServerConfig> LoadServerConfig(const std::string& path, const ServerConfig& base, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<ServerConfig> {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  // A folder opens as a stream that reads nothing, which would pass for an empty file.
  std::error_code kind;
  if (std::filesystem::is_directory(path, kind)) return fail("is a folder, not a file");
  std::ifstream file(path);
  if (!file) return fail("cannot be read");
  std::stringstream buffer;
  buffer << file.rdbuf();
  const std::string text = buffer.str();

  Entries entries;
  std::string why;
  const bool isJson = Trim(text).starts_with("{");
  if (!(isJson ? ParseJson(text, entries, why) : ParseKeyValues(text, entries, why))) return fail(why);

  ServerConfig config = base;
  for (const auto& [key, value] : entries) {
    const auto setter = Setters().find(key);
    if (setter == Setters().end()) return fail("unknown key \"" + key + "\"");
    if (!setter->second(config, value)) return fail("bad value for \"" + key + "\": " + value);
  }
  return config;
}

}  // namespace brimhold::server
