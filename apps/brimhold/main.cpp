#include <cstdio>

#include "game_start.h"
#include "launch_options.h"
#include "stop_signal.h"
#include "window_options.h"
#include "windowed_game.h"

int main(int argc, char** argv) {
  using namespace brimhold;
  const WindowOptionsParse window = ParseWindowOptions(argc, argv);
  const LaunchParse parse = ParseLaunchOptions(static_cast<int>(window.rest.size()), window.rest.data());
  const std::string& error = window.error.empty() ? parse.error : window.error;
  if (!error.empty()) {
    std::fprintf(stderr, "brimhold: %s\n%s%s", error.c_str(), LaunchUsage(), WindowUsage());
    return 2;
  }
  if (parse.options.help) {
    std::fputs(LaunchUsage(), stdout);
    std::fputs(WindowUsage(), stdout);
    return 0;
  }
  if (!parse.options.headless) {
    std::string reason;
    if (!CanOpenWindow(&reason)) {
      std::fprintf(stderr, "brimhold: no display to open the game window on (%s); run with --headless to play without one\n",
                   reason.c_str());
      return 1;
    }
    return RunWindowedGame(parse.options, window.options);
  }

  const auto session = StartGame(parse.options);
  if (!session) return 1;
  InstallStopSignals();
  RunGame(parse.options);
  return 0;
}
