/*
 * Sorts the command line into window settings and the rest. ParseWindowOptions walks the arguments
 * once, asks Value whether the current one is a given flag, and checks its text before storing it.
 * The first bad value ends the parse with a message and an empty rest, so callers must look at
 * error before using the other fields.
 */
#include "window_options.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace brimhold {
namespace {

constexpr int kLargestSide = 16384;

std::optional<int> Side(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left over after the digits is refused too, so "720p" fails, as do 0 and 16385.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestSide)
    return std::nullopt;
  return value;
}

// "1280x720".
bool ParseSize(std::string_view text, WindowOptions& o) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const auto width = Side(text.substr(0, x)), height = Side(text.substr(x + 1));
  // Nothing is written to the options unless both sides are good.
  if (!width || !height) return false;
  o.width = *width;
  o.height = *height;
  return true;
}

// The value of "--name VALUE" or "--name=VALUE" when the flag is that one.
std::optional<std::string_view> Value(std::string_view name, int argc, const char* const* argv, int& i, bool& matched) {
  const std::string_view flag = argv[i];
  // The character after the name must be '=', which keeps "--screenshot" from matching
  // "--screenshot-frame", where it is '-'.
  matched = flag == name || (flag.starts_with(name) && flag.size() > name.size() && flag[name.size()] == '=');
  if (!matched) return std::nullopt;
  if (flag.size() > name.size()) return flag.substr(name.size() + 1);
  // Moving i on makes the caller's loop skip the value. With no argument left the result is empty
  // while matched stays true, which the caller reports as an error.
  if (i + 1 < argc) return std::string_view(argv[++i]);
  return std::nullopt;
}

}  // namespace

const char* WindowUsage() {
  return "  --window WxH         open the window at that size (default 1280x720)\n"
         "  --fullscreen         start in fullscreen (F11 or Alt+Return toggles it)\n"
         "  --touch              the mouse acts as a finger, to try the phone controls\n"
         "  --screenshot FILE    write frame N (see --screenshot-frame) as PNG to FILE, then exit\n"
         "  --screenshot-frame N the frame --screenshot captures (default 1)\n"
         "  --ui-gallery         show the widget gallery instead of the game\n";
}

WindowOptionsParse ParseWindowOptions(int argc, const char* const* argv) {
  WindowOptionsParse parse;
  WindowOptions& o = parse.options;
  // The program name leads rest, so that list still has the shape of an argv.
  if (argc > 0) parse.rest.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    bool matched = false;
    if (flag == "--fullscreen") {
      o.fullscreen = true;
    } else if (flag == "--touch") {
      o.touch = true;
    } else if (const auto size = Value("--window", argc, argv, i, matched); matched) {
      if (!size || !ParseSize(*size, o))
        return {o, {}, "--window needs WIDTHxHEIGHT, got '" + std::string(size.value_or("")) + "'"};
    } else if (const auto path = Value("--screenshot", argc, argv, i, matched); matched) {
      if (!path || path->empty()) return {o, {}, "--screenshot needs a file name"};
      o.screenshotPath = std::string(*path);
    } else if (const auto frame = Value("--screenshot-frame", argc, argv, i, matched); matched) {
      std::int64_t n = 0;
      const std::string_view text = frame.value_or("");
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
      if (!frame || error != std::errc() || end != text.data() + text.size() || n < 1)
        return {o, {}, "--screenshot-frame needs a positive whole number, got '" + std::string(text) + "'"};
      o.screenshotFrame = n;
    } else {
      parse.rest.push_back(argv[i]);
    }
  }
  return parse;
}

}  // namespace brimhold
