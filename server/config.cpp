/*
 * Reads the server's settings from a JSON or key=value file and works out what a running server
 * may take over from a newer reading. Both formats are first reduced to a table of text entries,
 * which the table of fields then parses, checks and writes into a ServerConfig. That same table
 * turns settings back into text, and ConfigChanges and WithLiveChanges compare and copy through
 * it. A setting therefore has to parse back from the text it is shown as.
 */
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

// Carriage returns count as blanks, so files with Windows line ends read the same. A string of
// blanks alone comes back empty.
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
  // Strings are taken without their quotes and other values as their JSON text, so 20 and "20"
  // reach the field's parser alike.
  for (const auto& [key, value] : json->items())
    out[key] = value.is_string() ? value.get<std::string>() : DumpJson(value);
  return true;
}

bool ParseKeyValues(const std::string& text, Entries& out, std::string& why) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // A # starts a comment wherever it stands, so a value in this format cannot contain one. Lines
    // left empty are skipped but still counted, which keeps the number in the error right.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      why = "line " + std::to_string(number) + " is not key=value";
      return false;
    }
    // Splits at the first =, so a=b=c gives key a the value b=c. A key given twice keeps its last
    // value.
    out[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
  return true;
}

// Accepts a whole decimal number within T's range and at least minimum; on failure out is left
// untouched.
template <class T> bool ParseNumber(const std::string& text, T& out, T minimum) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing text such as 12ms, which from_chars would otherwise read as 12.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // Checked in long long before narrowing: 70000 for a 16-bit port is refused instead of wrapping
  // to 4464.
  if (value < static_cast<long long>(minimum) || static_cast<unsigned long long>(value) > std::numeric_limits<T>::max())
    return false;
  out = static_cast<T>(value);
  return true;
}

// How a key of the file is read and shown; live: a running server takes a new value at once.
struct Field {
  // Returns false when the text is not a valid value for the key.
  std::function<bool(ServerConfig&, const std::string&)> set;
  // Must give text that set accepts, because WithLiveChanges passes it straight back.
  std::function<std::string(const ServerConfig&)> text;
  bool live = false;
};

Field Live(Field field) {
  field.live = true;
  return field;
}

// T comes from the member, and a minimum given explicitly has to have that same type, which is why
// the table spells out types such as std::size_t{256}. Without one, zero is refused.
template <class T> Field Number(T ServerConfig::*field, T minimum = 1) {
  return {[field, minimum](ServerConfig& c, const std::string& v) { return ParseNumber(v, c.*field, minimum); },
          [field](const ServerConfig& c) { return std::to_string(c.*field); }};
}

Field Words(std::string ServerConfig::*field, std::function<bool(const std::string&)> ok = {}) {
  return {[field, ok](ServerConfig& c, const std::string& v) {
            // The text is stored before it is checked, so after a false the config must be thrown
            // away, as LoadServerConfig does with its copy. With no check given, any text passes,
            // an empty one too.
            c.*field = v;
            return !ok || ok(v);
          },
          [field](const ServerConfig& c) { return c.*field; }};
}

// The one list of known keys, built on first use. A setting without a row here is refused in a
// file as unknown and goes unseen by ConfigChanges; one not wrapped in Live is reported when it
// differs but not applied to a running server.
const std::map<std::string, Field>& Fields() {
  static const std::map<std::string, Field> fields = {
      {"port", Number(&ServerConfig::port, std::uint16_t{0})},
      {"region", Words(&ServerConfig::region, [](const std::string& v) { return !v.empty(); })},
      {"bindAddress", Words(&ServerConfig::bindAddress, [](const std::string& v) { return !v.empty(); })},
      {"registry",
       Words(&ServerConfig::registry, [](const std::string& v) { return v.empty() || ParseRedisUrl(v).has_value(); })},
      {"registryPasswordFile", Words(&ServerConfig::registryPasswordFile)},
      {"registryCaFile", Words(&ServerConfig::registryCaFile)},
      {"publicAddress", Words(&ServerConfig::publicAddress)},
      {"registryExpiryMs", Number(&ServerConfig::registryExpiryMs, std::uint32_t{100})},
      {"maxPeers", Number(&ServerConfig::maxPeers)},
      {"maxRooms", Live(Number(&ServerConfig::maxRooms))},
      {"maxPlayersPerRoom", Number(&ServerConfig::maxPlayersPerRoom)},
      {"maxMessageBytes", Number(&ServerConfig::maxMessageBytes, std::size_t{256})},
      {"maxMessagesPerSecond", Live(Number(&ServerConfig::maxMessagesPerSecond))},
      {"malformedLimit", Live(Number(&ServerConfig::malformedLimit))},
      {"maxCachedEventsPerRoom", Live(Number(&ServerConfig::maxCachedEventsPerRoom, std::size_t{0}))},
      {"maxObjectsPerActor", Live(Number(&ServerConfig::maxObjectsPerActor, std::size_t{0}))},
      {"maxPropertiesPerTable", Live(Number(&ServerConfig::maxPropertiesPerTable))},
      {"maxPlayerTtlMs", Live(Number(&ServerConfig::maxPlayerTtlMs, 0))},
      {"tickMs", Number(&ServerConfig::tickMs)},
      {"streamDatagramBytes", Number(&ServerConfig::streamDatagramBytes, std::size_t{256})},
      {"compressFromBytes", Number(&ServerConfig::compressFromBytes, std::size_t{0})},
      {"peerTimeoutMs", Number(&ServerConfig::peerTimeoutMs, std::uint32_t{100})},
      {"maxPeersPerAddress", Live(Number(&ServerConfig::maxPeersPerAddress))},
      {"maxHalfOpenPerAddress", Live(Number(&ServerConfig::maxHalfOpenPerAddress))},
      {"handshakeTimeoutMs", Live(Number(&ServerConfig::handshakeTimeoutMs, std::uint32_t{100}))},
      {"maxRoomsPerPeer", Live(Number(&ServerConfig::maxRoomsPerPeer))},
      {"maxRoomsPerAddress", Live(Number(&ServerConfig::maxRoomsPerAddress))},
      {"maxLobbyOpsPerSecond", Live(Number(&ServerConfig::maxLobbyOpsPerSecond))},
      {"maxRejoinFailures", Live(Number(&ServerConfig::maxRejoinFailures))},
      {"maxTargetActors", Live(Number(&ServerConfig::maxTargetActors))},
      {"maxStreamBytesPerSecond", Live(Number(&ServerConfig::maxStreamBytesPerSecond, std::uint32_t{1024}))},
      {"maxRelayBytesPerSecond", Live(Number(&ServerConfig::maxRelayBytesPerSecond, std::uint32_t{64 * 1024}))},
      {"maxValueBytes", Live(Number(&ServerConfig::maxValueBytes, std::size_t{16}))},
      {"maxTableBytes", Live(Number(&ServerConfig::maxTableBytes, std::size_t{16}))},
      {"maxRoomPropertyBytes", Live(Number(&ServerConfig::maxRoomPropertyBytes, std::size_t{16}))},
      {"maxLobbyValueBytes", Live(Number(&ServerConfig::maxLobbyValueBytes, std::size_t{0}))},
      {"maxLobbyBytesPerRoom", Live(Number(&ServerConfig::maxLobbyBytesPerRoom, std::size_t{0}))},
      {"maxRoomListBytes", Live(Number(&ServerConfig::maxRoomListBytes, std::size_t{1024}))},
      {"maxInstantiationDataBytes", Live(Number(&ServerConfig::maxInstantiationDataBytes, std::size_t{0}))},
      {"maxCachedBytesPerRoom", Live(Number(&ServerConfig::maxCachedBytesPerRoom, std::size_t{0}))},
      {"maxCachedBytesPerActor", Live(Number(&ServerConfig::maxCachedBytesPerActor, std::size_t{0}))},
      {"maxStoredBytes", Live(Number(&ServerConfig::maxStoredBytes, std::size_t{0}))},
      {"maxSendQueueBytes", Live(Number(&ServerConfig::maxSendQueueBytes, std::size_t{64 * 1024}))},
      {"maxHostedBots", Live(Number(&ServerConfig::maxHostedBots, std::size_t{0}))},
      {"botThreads", Number(&ServerConfig::botThreads, std::uint32_t{0})},
      {"guard", Live({[](ServerConfig& c, const std::string& v) { return ParseGuardMode(v, c.guard); },
                      [](const ServerConfig& c) { return std::string(GuardModeName(c.guard)); }})},
      {"guardStrikeLimit", Live(Number(&ServerConfig::guardStrikeLimit))},
      {"metricsIntervalMs", Live(Number(&ServerConfig::metricsIntervalMs, std::uint32_t{0}))},
      {"metricsAddress", Words(&ServerConfig::metricsAddress,
                               [](const std::string& v) {
                                 // The parsed host and port are discarded: this tests the form
                                 // alone, and the setting stays as text.
                                 std::string host;
                                 std::uint16_t port = 0;
                                 return v.empty() || ParseListenAddress(v, host, port);
                               })},
      {"registryUnhealthyMs", Live(Number(&ServerConfig::registryUnhealthyMs))},
      {"drainLimitMs", Live(Number(&ServerConfig::drainLimitMs, std::uint32_t{0}))},
  };
  return fields;
}

const std::map<std::string, GuardMode>& GuardModes() {
  static const std::map<std::string, GuardMode> modes = {
      {"off", GuardMode::Off}, {"report", GuardMode::Report}, {"enforce", GuardMode::Enforce}};
  return modes;
}
}  // namespace

// The pointer leads into the static table's key, so it stays valid after the call.
const char* GuardModeName(GuardMode mode) {
  for (const auto& [name, each] : GuardModes())
    if (each == mode) return name.c_str();
  return "?";
}

// The match is exact, capitals included, and mode keeps its value when the text is unknown.
bool ParseGuardMode(const std::string& text, GuardMode& mode) {
  const auto found = GuardModes().find(text);
  if (found == GuardModes().end()) return false;
  mode = found->second;
  return true;
}

// Raises the per-address limits to the server-wide ones, since on one machine all peers may share
// an address: with maxPeers 100, that address may hold all 100.
ServerConfig OneMachineConfig(ServerConfig base) {
  base.maxPeersPerAddress = base.maxPeers;
  base.maxHalfOpenPerAddress = base.maxPeers;
  base.maxRoomsPerAddress = base.maxRooms;
  return base;
}

// Settings the file leaves out keep their value from base, so an empty file yields base itself.
// One bad entry fails the whole load, and error may be null if the reason is not wanted.
std::optional<ServerConfig> LoadServerConfig(const std::string& path, const ServerConfig& base, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<ServerConfig> {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  // A folder opens as a stream that reads nothing, which would pass for an empty file.
  std::error_code kind;
  // The error_code form does not throw; a path that does not exist comes back false and is
  // reported by the open below.
  if (std::filesystem::is_directory(path, kind)) return fail("is a folder, not a file");
  std::ifstream file(path);
  if (!file) return fail("cannot be read");
  std::stringstream buffer;
  buffer << file.rdbuf();
  const std::string text = buffer.str();

  Entries entries;
  std::string why;
  // The format is told from the text, not from the file's extension.
  const bool isJson = Trim(text).starts_with("{");
  if (!(isJson ? ParseJson(text, entries, why) : ParseKeyValues(text, entries, why))) return fail(why);

  // Works on a copy, so a failure halfway leaves nothing half applied. Entries come in key order,
  // so with several bad ones the error names the first by key, not the first in the file.
  ServerConfig config = base;
  for (const auto& [key, value] : entries) {
    const auto field = Fields().find(key);
    if (field == Fields().end()) return fail("unknown key \"" + key + "\"");
    if (!field->second.set(config, value)) return fail("bad value for \"" + key + "\": " + value);
  }
  return config;
}

// Compares the settings as text, so two spellings of one number in the files are no change. The
// list comes out in key order and includes changes that are not live, marked so the caller can
// tell them apart.
std::vector<ConfigChange> ConfigChanges(const ServerConfig& running, const ServerConfig& read) {
  std::vector<ConfigChange> changes;
  for (const auto& [key, field] : Fields()) {
    std::string before = field.text(running), after = field.text(read);
    if (before != after) changes.push_back({key, std::move(before), std::move(after), field.live});
  }
  return changes;
}

// Copies the live fields by writing them as text and parsing them again. If maxRooms goes from 10
// to 20 and tickMs from 50 to 20, the result has maxRooms 20 but keeps tickMs 50.
ServerConfig WithLiveChanges(ServerConfig running, const ServerConfig& read) {
  for (const auto& [key, field] : Fields())
    if (field.live) field.set(running, field.text(read));
  return running;
}

}  // namespace brimhold::server
