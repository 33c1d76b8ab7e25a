#pragma once

#include <cstdint>
#include <string>

#include "command_line.h"

namespace brimhold {

// brimhold-bots' command line.
struct BotsOptions {
  std::string host;  // empty: a server started in this process
  std::uint16_t port = 0;
  int rooms = 1, players = 20;
  double seconds = 10;
  bool brains = false;
  bool help = false;
};

using BotsOptionsParse = OptionsParse<BotsOptions>;

BotsOptionsParse ParseBotsOptions(int argc, const char* const* argv);
std::string BotsUsage();

}  // namespace brimhold
