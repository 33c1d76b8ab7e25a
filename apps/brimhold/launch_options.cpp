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

}  // namespace

const char* LaunchUsage() {
  return "usage: brimhold [--headless] [--frames N] [--help]\n"
         "  --headless   run the game loop without a window\n"
         "  --frames N   stop after N frames (a positive whole number)\n"
         "  --help       show this help\n";
}

LaunchParse ParseLaunchOptions(int argc, const char* const* argv) {
  LaunchParse parse;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--headless") {
      parse.options.headless = true;
    } else if (flag == "--help" || flag == "-h") {
      parse.options.help = true;
    } else if (flag == "--frames" || flag.starts_with("--frames=")) {
      std::string_view value;
      if (flag == "--frames") {
        if (i + 1 >= argc) return {parse.options, "--frames needs a number"};
        value = argv[++i];
      } else {
        value = flag.substr(flag.find('=') + 1);
      }
      parse.options.frames = PositiveNumber(value);
      if (!parse.options.frames)
        return {parse.options, "--frames needs a positive whole number, got '" + std::string(value) + "'"};
    } else {
      return {parse.options, "unknown flag '" + std::string(flag) + "'"};
    }
  }
  return parse;
}

}  // namespace brimhold
