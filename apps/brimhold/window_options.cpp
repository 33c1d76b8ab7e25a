/*
 * Parses the window's own flags and hands back the remaining arguments for the other parsers. One
 * table drives both the parsing and the usage lines, and its takers write into the WindowOptions
 * they were built with, which must therefore outlive it.
 */
#include "window_options.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "command_line.h"

namespace brimhold {
namespace {

constexpr int kLargestSide = 16384;

// "1280x720", each side from 1 to LargestSide.
std::string TakeSize(std::optional<std::string_view> value, WindowOptions& o) {
  // A missing value becomes empty text, which has no 'x' and so gets the same complaint as a
  // malformed size.
  const std::string_view text = value.value_or("");
  const std::size_t x = text.find('x');
  int width = 0, height = 0;
  const auto side = [](std::string_view part, int& out) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    // The form is judged before the range: "1280px" stops short of its end and is malformed, while
    // a number too big for int is read to its end and reported as out of range, as are 0 and
    // 20000.
    if (part.empty() || end != part.data() + part.size()) return std::errc::invalid_argument;
    return error == std::errc() && (out < 1 || out > kLargestSide) ? std::errc::result_out_of_range : error;
  };
  const std::errc w = x == std::string_view::npos ? std::errc::invalid_argument : side(text.substr(0, x), width);
  const std::errc h = x == std::string_view::npos ? std::errc::invalid_argument : side(text.substr(x + 1), height);
  if (w == std::errc::invalid_argument || h == std::errc::invalid_argument)
    return "--window needs WIDTHxHEIGHT, " + Got(value);
  if (w != std::errc() || h != std::errc())
    return "--window " + std::string(text) + " is out of range: each side is 1 to " + std::to_string(kLargestSide);
  // Written only once both sides have passed, so a refused size changes neither.
  o.width = width;
  o.height = height;
  return {};
}

OptionTable WindowTable(WindowOptions& o) {
  return {
      {"--window", "WxH", "open the window at that size (default 1280x720)",
       [&o](std::optional<std::string_view> value) { return TakeSize(value, o); }},
      {"--fullscreen", "", "start in fullscreen (F11 or Alt+Return toggles it)", Switch(o.fullscreen)},
      {"--touch", "", "the mouse acts as a finger, to try the phone controls", Switch(o.touch)},
      {"--screenshot", "FILE", "write frame N (see --screenshot-frame) as PNG to FILE, then exit",
       FileToWrite("--screenshot", o.screenshotPath)},
      {"--screenshot-frame", "N", "the frame --screenshot captures (default 1)",
       WholeNumber("--screenshot-frame", 1, 1'000'000'000, [&o](std::int64_t n) { o.screenshotFrame = n; })},
  };
}

}  // namespace

std::string WindowUsage() {
  WindowOptions unused;
  // The gallery flag is taken out by TakeUiGalleryOption, after these.
  const OptionTable gallery = {{"--ui-gallery", "", "show the widget gallery instead of the game", {}}};
  return OptionLines(WindowTable(unused)) + OptionLines(gallery);
}

WindowOptionsParse ParseWindowOptions(int argc, const char* const* argv) {
  WindowOptionsParse parse;
  parse.error = ParseCommandLine(WindowTable(parse.options), argc, argv, &parse.rest);
  // After an error the leftover list may be incomplete, so callers get none of it.
  if (!parse.error.empty()) parse.rest.clear();
  return parse;
}

}  // namespace brimhold
