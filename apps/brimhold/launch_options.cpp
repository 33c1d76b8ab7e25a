#include "launch_options.h"

#include <charconv>
#include <string_view>

namespace brimhold {
namespace {

std::optional<std::int64_t> PositiveNumber(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// "HOST:PORT" with a non-empty host and a port in 1..65535.
std::optional<ServerAddress> Address(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::optional<std::int64_t> port = PositiveNumber(text.substr(colon + 1));
  if (!port || *port > 65535) return std::nullopt;
  return ServerAddress{std::string(text.substr(0, colon)), static_cast<std::uint16_t>(*port)};
}

// Reads the value of "--name VALUE" or "--name=VALUE"; false when flag is another flag.
bool FlagValue(std::string_view name, int argc, const char* const* argv, int& i,
               std::optional<std::string_view>& value) {
  const std::string_view flag = argv[i];
  if (flag == name) {
    value = i + 1 < argc ? std::optional<std::string_view>(argv[++i]) : std::nullopt;
    return true;
  }
  if (flag.size() > name.size() && flag.starts_with(name) && flag[name.size()] == '=') {
    value = flag.substr(name.size() + 1);
    return true;
  }
  return false;
}

}  // namespace

const char* LaunchUsage() {
  return "usage: brimhold [--headless] [--server HOST:PORT] [--nickname NAME] [--frames N]\n"
         "                [--seconds N] [--round-seconds N] [--data DIR] [--prefs FILE] [--help]\n"
         "  --headless           run the game loop without a window; the player walks by itself\n"
         "  --server HOST:PORT   play on that room server (default: one started in this process)\n"
         "  --nickname NAME      the name other players see\n"
         "  --frames N           stop after N frames (a positive whole number)\n"
         "  --seconds N          stop after N seconds\n"
         "  --round-seconds N    a round lasts N seconds instead of 600 (to watch a round end)\n"
         "  --data DIR           read the authored data from DIR\n"
         "  --prefs FILE         keep the preferences in FILE instead of the user's data directory\n"
         "  --help               show this help\n";
}

LaunchParse ParseLaunchOptions(int argc, const char* const* argv) {
  LaunchParse parse;
  LaunchOptions& o = parse.options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    std::optional<std::string_view> value;
    if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (FlagValue("--frames", argc, argv, i, value) || FlagValue("--seconds", argc, argv, i, value) ||
               FlagValue("--round-seconds", argc, argv, i, value)) {
      const std::string_view name = flag.substr(0, flag.find('='));
      auto& target = name == "--frames" ? o.frames : name == "--seconds" ? o.seconds : o.roundSeconds;
      if (value) target = PositiveNumber(*value);
      if (!target)
        return {o, std::string(name) + " needs a positive whole number, got '" + std::string(value.value_or("")) + "'"};
    } else if (FlagValue("--server", argc, argv, i, value)) {
      if (value) o.server = Address(*value);
      if (!o.server) return {o, "--server needs HOST:PORT, got '" + std::string(value.value_or("")) + "'"};
    } else if (FlagValue("--nickname", argc, argv, i, value)) {
      if (!value || value->empty()) return {o, "--nickname needs a name"};
      o.nickname = std::string(*value);
    } else if (FlagValue("--data", argc, argv, i, value) || FlagValue("--prefs", argc, argv, i, value)) {
      if (!value || value->empty()) return {o, std::string(flag.substr(0, flag.find('='))) + " needs a path"};
      (flag.starts_with("--data") ? o.dataFolder : o.prefsPath) = std::string(*value);
    } else {
      return {o, "unknown flag '" + std::string(flag) + "'"};
    }
  }
  return parse;
}

}  // namespace brimhold
