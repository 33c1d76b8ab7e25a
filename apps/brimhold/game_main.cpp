#include "game_main.h"

#include <cstdio>

#include "game_start.h"
#include "launch_options.h"
#include "nickname_check.h"
#include "profile_print.h"
#include "stop_signal.h"

namespace brimhold {
namespace {

int CommandLineError(const std::string& error) {
  std::fprintf(stderr, "brimhold: %s\n%s", error.c_str(), LaunchUsage());
  return 2;
}

}  // namespace

int GameMain(int argc, const char* const* argv) {
  const LaunchParse parse = ParseLaunchOptions(argc, argv);
  if (!parse.error.empty()) return CommandLineError(parse.error);
  if (parse.options.help) {
    std::fputs(LaunchUsage(), stdout);
    return 0;
  }
  if (parse.options.profile) return PrintProfile(parse.options);
  if (!parse.options.nickname.empty())
    if (const std::string problem = NicknameProblem(parse.options.nickname); !problem.empty())
      return CommandLineError("--nickname: " + problem);
  if (!parse.options.headless) std::puts("The game window comes later; running headless.");

  const auto session = StartGame(parse.options);
  if (!session) return 1;
  InstallStopSignals();
  return RunGame(parse.options, *session) ? 0 : 1;
}

}  // namespace brimhold
