/*
 * Turns the server's command line into ServerOptions in two stages. The option table writes some
 * values straight into the options and parks those that compete with the config file in Flags.
 * ParseServerOptions then loads the file, if one was named, and lays the parked flags over it, so
 * the outcome does not depend on where --config stands among the arguments. The same table
 * produces the usage text.
 */
#include "server_options.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "command_line.h"
#include "server/metrics_endpoint.h"
#include "server/registry_redis.h"

namespace brimhold {
namespace {

// What the command line says; the flags beside --config win over the file.
struct Flags {
  // Unset values must stay distinguishable from given ones: the optionals do it for the port and
  // guard, where --port 0 is a real choice, and an empty string does it for the text fields.
  std::string configFile;
  std::optional<std::uint16_t> port;
  std::optional<server::GuardMode> guard;
  std::string region, registry, publicAddress, metricsAddress;
};

// A value checked by ok, with the flag's own complaint when it is not.
CommandLineOption::Taker Checked(std::string_view complaint, std::function<bool(const std::string&)> ok) {
  // The complaint is captured as a view, so it must outlive the taker; the string literals passed
  // below do. An absent value fails without calling ok.
  return [complaint, ok = std::move(ok)](std::optional<std::string_view> value) -> std::string {
    if (value && ok(std::string(*value))) return {};
    return std::string(complaint) + ", " + Got(value);
  };
}

// The takers hold references to f and o, so both must outlive the table. The narrowing casts rely
// on the ranges given to WholeNumber, such as 0 to 65535 for the port.
OptionTable ServerTable(Flags& f, ServerOptions& o) {
  return {
      {"--port", "N", "UDP port to listen on (default 5055)",
       WholeNumber("--port", 0, 65535, [&f](std::int64_t n) { f.port = static_cast<std::uint16_t>(n); })},
      {"--region", "CODE", "region this server serves (default eu)", Text("--region", "a region code", f.region)},
      {"--config", "FILE",
       "JSON object or key=value lines with any ServerConfig field\n"
       "(bindAddress defaults to 127.0.0.1; set it to serve other hosts)\n"
       "(port, region, maxRooms, maxPlayersPerRoom, maxMessageBytes,\n"
       "maxMessagesPerSecond, malformedLimit, maxCachedEventsPerRoom,\n"
       "maxObjectsPerActor, maxPlayerTtlMs, tickMs, ...);\n"
       "--port and --region given on the command line win",
       Text("--config", "a file", f.configFile)},
      {"--guard", "MODE",
       "game-rules guard: off, report (log and count only) or enforce\n"
       "(drop impossible hits, kills and movement; disconnect repeat\n"
       "offenders); default enforce",
       Checked("--guard takes off, report or enforce",
               [&f](const std::string& text) {
                 // Parsed into a local first, so a word that is not a mode leaves f.guard unset.
                 server::GuardMode mode{};
                 if (!server::ParseGuardMode(text, mode)) return false;
                 f.guard = mode;
                 return true;
               })},
      {"--data", "DIR", "the game's data folder, read by the guard (default: the build's)",
       Text("--data", "a path", o.dataFolder)},
      {"--fill-rooms", "N",
       "keep each open room with people in it at N players (2 to 32) with\n"
       "bots run in this process; a bot leaves when a person joins",
       WholeNumber("--fill-rooms", 2, 32, [&o](std::int64_t n) { o.fillRooms = static_cast<int>(n); })},
      {"--bot-skill", "S", "how well those bots play: easy, normal (the default) or hard",
       Checked("--bot-skill needs easy, normal or hard",
               [&o](const std::string& text) {
                 const std::optional<BotSkill> skill = ParseBotSkill(text);
                 if (skill) o.botSkill = *skill;
                 return skill.has_value();
               })},
      {"--registry", "URL",
       "share one lobby with the other processes of this Redis registry\n(default: this process alone)",
       Checked("--registry takes redis[s]://HOST:PORT[/DB]",
               [&f](const std::string& text) {
                 // Stored before it is checked, which has no effect on the configuration for a bad
                 // URL: the error makes ParseServerOptions return before the flags are applied.
                 f.registry = text;
                 return server::ParseRedisUrl(text).has_value();
               })},
      {"--public-address", "HOST:PORT",
       "where clients of the other processes reach this one\n(default: the bind address and port)",
       Text("--public-address", "HOST:PORT", f.publicAddress)},
      {"--metrics", "[ADDRESS:]PORT",
       "serve /metrics (Prometheus text) and /healthz over HTTP\n(loopback unless an address is given; default: off)",
       Checked("--metrics takes [ADDRESS:]PORT",
               [&f](const std::string& text) {
                 // host and port serve only to check the form; the configuration receives the text
                 // as it was typed.
                 std::string host;
                 std::uint16_t port = 0;
                 f.metricsAddress = text;
                 return server::ParseListenAddress(text, host, port);
               })},
      {"--log-format", "FORMAT", "text (the default) or json: one JSON object per line",
       Checked("--log-format takes text or json",
               [&o](const std::string& text) {
                 // Assigned on every use, so a later "text" undoes an earlier "json".
                 o.jsonLog = text == "json";
                 return text == "json" || text == "text";
               })},
      {"--help", "", "this text", Switch(o.help)},
  };
}

}  // namespace

std::string ServerUsage() {
  // The table needs somewhere to write, but printing runs no taker, so these two stay at their
  // defaults.
  Flags flags;
  ServerOptions options;
  return Usage("brimhold-server", ServerTable(flags, options));
}

ServerOptionsParse ParseServerOptions(int argc, const char* const* argv, std::string defaultDataFolder) {
  ServerOptionsParse parse;
  ServerOptions& o = parse.options;
  // Set before parsing so that --data can replace it.
  o.dataFolder = std::move(defaultDataFolder);
  Flags f;
  parse.error = ParseCommandLine(ServerTable(f, o), argc, argv);
  // Help returns before the config file is opened, so it works even when the named file is missing
  // or broken.
  if (!parse.error.empty() || o.help) return parse;
  if (!f.configFile.empty()) {
    // The present configuration goes in and the loaded one replaces it; on failure the reason is
    // left in parse.error and no flag is applied.
    auto loaded = server::LoadServerConfig(f.configFile, o.config, &parse.error);
    if (!loaded) return parse;
    o.config = *loaded;
  }
  // From here each given flag overrides the file: a file with port 6000 and --port 7000 serve on
  // 7000, while without the flag 6000 stands.
  if (f.port) o.config.port = *f.port;
  if (!f.region.empty()) o.config.region = f.region;
  if (f.guard) o.config.guard = *f.guard;
  if (!f.registry.empty()) o.config.registry = f.registry;
  if (!f.publicAddress.empty()) o.config.publicAddress = f.publicAddress;
  if (!f.metricsAddress.empty()) o.config.metricsAddress = f.metricsAddress;
  return parse;
}

}  // namespace brimhold
