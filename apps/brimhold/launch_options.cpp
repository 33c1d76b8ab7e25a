#include "launch_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "rules/map_names.h"

namespace brimhold {
namespace {

// The room holds 32 players: the game's own and 31 bots.
constexpr std::int64_t MostBots = 31;

// A positive whole number within most; a number above it, however long, is told apart from
// text that is no positive number.
struct CountParse {
  std::optional<std::int64_t> value;
  bool tooLarge = false;
};

CountParse PositiveNumber(std::string_view text, std::int64_t most) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size() || text.starts_with('-')) return {};
  if (error == std::errc::result_out_of_range || (error == std::errc() && value > most)) return {std::nullopt, true};
  if (error != std::errc() || value < 1) return {};
  return {value};
}

// The most each count flag takes: far beyond any watched run, and far from overflowing the
// clock arithmetic the counts go into (seconds become nanoseconds, a round's length
// milliseconds of a 32-bit server time).
std::int64_t MostOf(std::string_view flag) {
  if (flag == "--frames") return 1'000'000'000;
  if (flag == "--seconds") return 31'536'000;  // a year
  return 86'400;                               // --round-seconds: a day
}

// "HOST:PORT" with a non-empty host and a port in 1..65535.
std::optional<ServerAddress> Address(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::optional<std::int64_t> port = PositiveNumber(text.substr(colon + 1), 65535).value;
  if (!port) return std::nullopt;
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

// "ffa", "tdm", "ctf" or "gungame": the mode's display key.
std::optional<GameMode> ModeNamed(std::string_view text) {
  const auto& keys = EnumNames<GameMode>::displayKeys;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == text) return static_cast<GameMode>(i);
  return std::nullopt;
}

// One of the game's maps, in any letter case, as the game spells it.
std::optional<std::string_view> MapNamed(std::string_view text) {
  const auto sameLetters = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  for (std::string_view map : MapNames)
    if (std::ranges::equal(map, text, sameLetters)) return map;
  return std::nullopt;
}

}  // namespace

const char* LaunchUsage() {
  return "usage: brimhold [--headless] [--server HOST:PORT] [--nickname NAME] [--frames N]\n"
         "                [--seconds N] [--round-seconds N] [--data DIR] [--prefs FILE]\n"
         "                [--summary FILE] [--mode MODE] [--map NAME] [--say TEXT] [--bots N]\n"
         "                [--bot-skill easy|normal|hard] [--profile] [--help]\n"
         "  --headless           run the game loop without a window; the player plays as a bot\n"
         "  --server HOST:PORT   play on that room server (default: one started in this process)\n"
         "  --region CODE        play in that region's lobby, as the data folder's regions.conf lists it\n"
         "  --nickname NAME      the name other players see\n"
         "  --frames N           stop after N frames (a positive whole number)\n"
         "  --seconds N          stop after N seconds\n"
         "  --round-seconds N    a round lasts N seconds instead of 600 (to watch a round end)\n"
         "  --data DIR           read the authored data from DIR\n"
         "  --prefs FILE         keep the preferences in FILE instead of the user's data directory\n"
         "  --summary FILE       when the game stops, write what this client saw of the match to FILE\n"
         "  --mode MODE          ffa, tdm, ctf or gungame: the mode of a room this game creates\n"
         "  --map NAME           Urban, Downtown, Capital or Overpass: the map of a room this game creates\n"
         "  --bots N             add N bots (at most 31) to the game's room; they run in this process\n"
         "  --bot-skill S        how well the bots play: easy, normal (the default) or hard\n"
         "  --say TEXT           say TEXT in the room's chat once joined\n"
         "  --profile            print the profile stored in the preferences, then stop\n"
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
    } else if (flag == "--profile") {
      o.profile = true;
    } else if (FlagValue("--frames", argc, argv, i, value) || FlagValue("--seconds", argc, argv, i, value) ||
               FlagValue("--round-seconds", argc, argv, i, value)) {
      const std::string_view name = flag.substr(0, flag.find('='));
      auto& target = name == "--frames" ? o.frames : name == "--seconds" ? o.seconds : o.roundSeconds;
      const CountParse count = value ? PositiveNumber(*value, MostOf(name)) : CountParse{};
      target = count.value;
      const std::string given = "got '" + std::string(value.value_or("")) + "'";
      if (count.tooLarge)
        return {o, std::string(name) + " must be at most " + std::to_string(MostOf(name)) + ", " + given};
      if (!target) return {o, std::string(name) + " needs a positive whole number, " + given};
    } else if (FlagValue("--bots", argc, argv, i, value)) {
      const CountParse count = value ? PositiveNumber(*value, MostBots) : CountParse{};
      if (!count.value)
        return {o, "--bots needs a whole number from 1 to " + std::to_string(MostBots) + ", got '" +
                       std::string(value.value_or("")) + "'"};
      o.bots = static_cast<int>(*count.value);
    } else if (FlagValue("--bot-skill", argc, argv, i, value)) {
      const std::optional<BotSkill> skill = value ? ParseBotSkill(*value) : std::nullopt;
      if (!skill) return {o, "--bot-skill needs easy, normal or hard, got '" + std::string(value.value_or("")) + "'"};
      o.botSkill = *skill;
    } else if (FlagValue("--server", argc, argv, i, value)) {
      if (value) o.server = Address(*value);
      if (!o.server) return {o, "--server needs HOST:PORT, got '" + std::string(value.value_or("")) + "'"};
    } else if (FlagValue("--region", argc, argv, i, value)) {
      if (!value || value->empty()) return {o, "--region needs a region code"};
      o.region = std::string(*value);
    } else if (FlagValue("--nickname", argc, argv, i, value)) {
      if (!value || value->empty()) return {o, "--nickname needs a name"};
      o.nickname = std::string(*value);
    } else if (FlagValue("--say", argc, argv, i, value)) {
      if (!value || value->empty()) return {o, "--say needs a text"};
      o.say = std::string(*value);
    } else if (FlagValue("--data", argc, argv, i, value) || FlagValue("--prefs", argc, argv, i, value) ||
               FlagValue("--summary", argc, argv, i, value)) {
      const std::string_view name = flag.substr(0, flag.find('='));
      if (!value || value->empty()) return {o, std::string(name) + " needs a path"};
      (name == "--data" ? o.dataFolder : name == "--prefs" ? o.prefsPath : o.summaryPath) = std::string(*value);
    } else if (FlagValue("--mode", argc, argv, i, value)) {
      o.mode = value ? ModeNamed(*value) : std::nullopt;
      if (!o.mode) return {o, "--mode needs ffa, tdm, ctf or gungame, got '" + std::string(value.value_or("")) + "'"};
    } else if (FlagValue("--map", argc, argv, i, value)) {
      const std::optional<std::string_view> map = value ? MapNamed(*value) : std::nullopt;
      if (!map)
        return {o, "--map needs Urban, Downtown, Capital or Overpass, got '" + std::string(value.value_or("")) + "'"};
      o.map = std::string(*map);
    } else {
      return {o, "unknown flag '" + std::string(flag) + "'"};
    }
  }
  return parse;
}

}  // namespace brimhold
