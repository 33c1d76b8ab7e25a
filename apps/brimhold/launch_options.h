#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bots/bot_skill.h"
#include "command_line.h"
#include "match/game_mode.h"

namespace brimhold {

struct LaunchOptions {
  bool headless = false;
  bool help = false;
  bool profile = false;                      // print the stored profile and stop
  std::optional<std::int64_t> frames;        // none: run until stopped
  std::optional<std::int64_t> seconds;       // none: run until stopped
  std::optional<ServerAddress> server;       // none: the embedded server, in this process
  std::string region;                        // the lobby of data/regions.conf's region; empty: none
  std::string nickname;                      // empty: a generated one
  std::optional<std::int64_t> roundSeconds;  // none: the full round
  std::string dataFolder;                    // empty: the data folder the build was made from
  std::string prefsPath;                     // empty: the user's data directory
  std::string summaryPath;                   // empty: no match summary
  int bots = 0;                              // bots added to the game's room, in this process
  BotSkill botSkill = BotSkill::Normal;
  std::optional<GameMode> mode;  // of a room this game creates; none: free-for-all
  std::string map;               // of a room this game creates; empty: a random map
  std::string say;               // empty: no chat line
};

using LaunchParse = OptionsParse<LaunchOptions>;

LaunchParse ParseLaunchOptions(int argc, const char* const* argv);
std::string LaunchUsage();

}  // namespace brimhold
