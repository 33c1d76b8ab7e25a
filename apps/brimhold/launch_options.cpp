/*
 * Describes every launch option in one table that serves both the parser and the usage text. Each
 * row ends in a taker that checks the option's value, writes it into the LaunchOptions the table
 * was built for, and returns an empty string on success or the error to show. Options that are not
 * given keep their defaults.
 */
#include "launch_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "command_line.h"

#include "rules/map_names.h"

namespace brimhold {
namespace {

// The room holds 32 players: the game's own and 31 bots.
constexpr std::int64_t MostBots = 31;

// A positive whole number within most; a number above it, however long, is told apart from
// text that is no positive number. The most each count flag takes is far beyond any watched
// run, and far from overflowing the clock arithmetic the counts go into (seconds become
// nanoseconds, a round's length milliseconds of a 32-bit server time).
CommandLineOption::Taker PositiveCount(std::string_view flag, std::int64_t most, std::optional<std::int64_t>& target) {
  // Holds a reference to the target and a view of the flag, so both must outlive the taker; the
  // flags passed here are string literals.
  return [flag, most, &target](std::optional<std::string_view> value) -> std::string {
    // A missing value is read as empty text; the test of value in digits then sends it to the
    // second error.
    const std::string_view text = value.value_or("");
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // True only when the whole text was consumed, so "12x" fails. A number too long for 64 bits is
    // still consumed to its end, which is how it gets the "at most" message; the minus test keeps
    // a huge negative number out of that case.
    const bool digits = value && end == text.data() + text.size() && !text.starts_with('-');
    if (digits && (error == std::errc::result_out_of_range || (error == std::errc() && n > most)))
      return std::string(flag) + " must be at most " + std::to_string(most) + ", " + Got(value);
    // Catches 0, negative numbers and empty text. For --round-seconds, 86401 has already been
    // answered above, and 86400 passes both tests.
    if (!digits || error != std::errc() || n < 1)
      return std::string(flag) + " needs a positive whole number, " + Got(value);
    target = n;
    return {};
  };
}

// "ffa", "tdm", "ctf" or "gungame": the mode's display key.
std::optional<GameMode> ModeNamed(std::string_view text) {
  // A key's index is taken as the enum value, so the keys must stand in the enum's order, starting
  // at zero. The comparison is case-sensitive, unlike the one for maps.
  const auto& keys = EnumNames<GameMode>::displayKeys;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == text) return static_cast<GameMode>(i);
  return std::nullopt;
}

// One of the game's maps, in any letter case, as the game spells it.
std::optional<std::string_view> MapNamed(std::string_view text) {
  const auto sameLetters = [](char a, char b) {
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  // Lengths must match too, so "urban" finds Urban but "urb" finds nothing. The view returned is
  // of the game's own spelling, not of the argument.
  for (std::string_view map : MapNames)
    if (std::ranges::equal(map, text, sameLetters)) return map;
  return std::nullopt;
}

// The takers keep references into o, so it has to outlive the table.
OptionTable LaunchTable(LaunchOptions& o) {
  return {
      {"--headless", "", "run the game loop without a window; the player plays as a bot", Switch(o.headless)},
      {"--server", "HOST:PORT", "play on that room server (default: one started in this process)",
       [&o](std::optional<std::string_view> value) {
         if (value) o.server = ParseServerAddress(*value);
         return o.server ? std::string() : "--server needs HOST:PORT, " + Got(value);
       }},
      {"--region", "CODE", "play in that region's lobby, as the data folder's regions.conf lists it",
       Text("--region", "a region code", o.region)},
      {"--nickname", "NAME", "the name other players see", Text("--nickname", "a name", o.nickname)},
      {"--frames", "N", "stop after N frames (a positive whole number)",
       PositiveCount("--frames", 1'000'000'000, o.frames)},
      {"--seconds", "N", "stop after N seconds", PositiveCount("--seconds", 31'536'000, o.seconds)},  // a year
      {"--round-seconds", "N", "a round lasts N seconds instead of 600 (to watch a round end)",
       PositiveCount("--round-seconds", 86'400, o.roundSeconds)},  // a day
      {"--data", "DIR", "read the authored data from DIR", Text("--data", "a path", o.dataFolder)},
      {"--prefs", "FILE", "keep the preferences in FILE instead of the user's data directory",
       FileToWrite("--prefs", o.prefsPath)},
      {"--summary", "FILE", "when the game stops, write what this client saw of the match to FILE",
       FileToWrite("--summary", o.summaryPath)},
      {"--mode", "MODE", "ffa, tdm, ctf or gungame: the mode of a room this game creates",
       [&o](std::optional<std::string_view> value) {
         o.mode = value ? ModeNamed(*value) : std::nullopt;
         return o.mode ? std::string() : "--mode needs ffa, tdm, ctf or gungame, " + Got(value);
       }},
      {"--map", "NAME", "Urban, Downtown, Capital or Overpass: the map of a room this game creates",
       [&o](std::optional<std::string_view> value) {
         const std::optional<std::string_view> map = value ? MapNamed(*value) : std::nullopt;
         // The option is written only after a match, so a bad name leaves the map as it was.
         if (!map) return "--map needs Urban, Downtown, Capital or Overpass, " + Got(value);
         o.map = std::string(*map);
         return std::string();
       }},
      {"--bots", "N", "add N bots (at most 31) to the game's room; they run in this process",
       WholeNumber("--bots", 1, MostBots, [&o](std::int64_t n) { o.bots = static_cast<int>(n); })},
      {"--bot-skill", "S", "how well the bots play: easy, normal (the default) or hard",
       [&o](std::optional<std::string_view> value) {
         const std::optional<BotSkill> skill = value ? ParseBotSkill(*value) : std::nullopt;
         if (!skill) return "--bot-skill needs easy, normal or hard, " + Got(value);
         o.botSkill = *skill;
         return std::string();
       }},
      {"--say", "TEXT", "say TEXT in the room's chat once joined", Text("--say", "a text", o.say)},
      {"--profile", "", "print the profile stored in the preferences, then stop", Switch(o.profile)},
      {"--help", "", "show this help", Switch(o.help)},
  };
}

}  // namespace

std::string LaunchUsage() {
  // Exists only for the takers to refer to; printing the usage reads the table's text.
  LaunchOptions unused;
  return Usage("brimhold", LaunchTable(unused));
}

LaunchParse ParseLaunchOptions(int argc, const char* const* argv) {
  LaunchParse parse;
  // The table is a temporary that is gone by the end of this statement, so no taker still refers
  // to parse when it is returned. After an error the options may be partly filled, so callers look
  // at the error first.
  parse.error = ParseCommandLine(LaunchTable(parse.options), argc, argv);
  return parse;
}

}  // namespace brimhold
