#pragma once

#include <string>

#include "bots/bot_skill.h"
#include "command_line.h"
#include "server/config.h"

namespace brimhold {

// brimhold-server's command line: the configuration it serves with (a --config file, then
// the flags given beside it), the data folder its guard reads, and the bots that fill rooms.
struct ServerOptions {
  server::ServerConfig config;
  std::string dataFolder;
  int fillRooms = 0;  // 0: no bots
  BotSkill botSkill = BotSkill::Normal;
  bool help = false;
  bool jsonLog = false;  // --log-format json
};

using ServerOptionsParse = OptionsParse<ServerOptions>;

ServerOptionsParse ParseServerOptions(int argc, const char* const* argv, std::string defaultDataFolder);
std::string ServerUsage();

}  // namespace brimhold
