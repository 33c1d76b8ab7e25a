#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brimhold {

struct LaunchOptions {
  bool headless = false;
  bool help = false;
  std::optional<std::int64_t> frames;  // none: run until stopped
  std::string dataFolder;              // empty: the data folder the build was made from
  std::string prefsPath;               // empty: the user's data directory
};

struct LaunchParse {
  LaunchOptions options;
  std::string error;  // empty when the command line was understood
};

LaunchParse ParseLaunchOptions(int argc, const char* const* argv);
const char* LaunchUsage();

}  // namespace brimhold
