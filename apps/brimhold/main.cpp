#include <cstdio>
#include <string>

#include "game_start.h"
#include "launch_options.h"
#include "match_summary.h"
#include "stop_signal.h"

int main(int argc, char** argv) {
  using namespace brimhold;
  const LaunchParse parse = ParseLaunchOptions(argc, argv);
  if (!parse.error.empty()) {
    std::fprintf(stderr, "brimhold: %s\n%s", parse.error.c_str(), LaunchUsage());
    return 2;
  }
  if (parse.options.help) {
    std::fputs(LaunchUsage(), stdout);
    return 0;
  }
  if (!parse.options.headless) std::puts("The game window comes later; running headless.");

  const auto session = StartGame(parse.options);
  if (!session) return 1;
  InstallStopSignals();
  const MatchSummary summary;
  RunGame(parse.options);
  std::string error;
  if (!parse.options.summaryPath.empty() && !summary.WriteTo(parse.options.summaryPath, error)) {
    std::fprintf(stderr, "brimhold: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
