/*
 * Describes the flags in one table that serves both parsing and the usage text, so the two cannot
 * drift apart. Each entry writes straight into the BotsOptions that the table was built for.
 */
#include "bots_options.h"

#include <optional>
#include <string_view>

#include "command_line.h"

namespace brimhold {
namespace {

// The entries hold references to o, so the table must not outlive it.
OptionTable BotsTable(BotsOptions& o) {
  return {
      {"--server", "HOST:PORT", "room server to use (default: start one in this process)",
       [&o](std::optional<std::string_view> value) -> std::string {
         // A missing value and a malformed one end in the same error, and host and port are set
         // only together.
         const std::optional<ServerAddress> address = value ? ParseServerAddress(*value) : std::nullopt;
         if (!address) return "--server needs HOST:PORT, " + Got(value);
         o.host = address->host;
         o.port = address->port;
         return {};
       }},
      {"--rooms", "R", "rooms to fill (default 1)",
       WholeNumber("--rooms", 1, 1000, [&o](std::int64_t n) { o.rooms = static_cast<int>(n); })},
      {"--players", "P", "players per room (default 20)",
       WholeNumber("--players", 1, 255, [&o](std::int64_t n) { o.players = static_cast<int>(n); })},
      {"--seconds", "S", "how long to stream once every room is full (default 10)",
       WholeNumber("--seconds", 1, 3600, [&o](std::int64_t n) { o.seconds = static_cast<double>(n); })},
      {"--brains", "", "the clients play the game with bot brains and fight for S seconds", Switch(o.brains)},
      {"--help", "", "this text", Switch(o.help)},
  };
}

}  // namespace

std::string BotsUsage() {
  // Only gives the entries something to refer to; printing the usage takes no values.
  BotsOptions unused;
  return Usage("brimhold-bots", BotsTable(unused));
}

BotsOptionsParse ParseBotsOptions(int argc, const char* const* argv) {
  BotsOptionsParse parse;
  // The table is gone at the end of this statement, before parse is returned, so no reference into
  // it is left behind.
  parse.error = ParseCommandLine(BotsTable(parse.options), argc, argv);
  return parse;
}

}  // namespace brimhold
