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
  return "usage: brimhold [--headless] [--frames N] [--data DIR] [--prefs FILE] [--help]\n"
         "  --headless    run the game loop without a window\n"
         "  --frames N    stop after N frames (a positive whole number)\n"
         "  --data DIR    read the authored data from DIR\n"
         "  --prefs FILE  keep the preferences in FILE instead of the user's data directory\n"
         "  --help        show this help\n";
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
    } else if (FlagValue("--frames", argc, argv, i, value)) {
      if (value) o.frames = PositiveNumber(*value);
      if (!o.frames)
        return {o, "--frames needs a positive whole number, got '" + std::string(value.value_or("")) + "'"};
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
