/*
 * Reads the command line in two passes, the window options first and the launch options from what
 * is left, and stops with a usage error at the first problem. Help and the profile are answered
 * without starting a game. Otherwise control goes to the window branch or to a headless session,
 * whose outcome becomes the exit code.
 */
#include "game_main.h"

#include <cstdio>
#include <string>

#include "game_start.h"
#include "launch_options.h"
#include "match_summary.h"
#include "nickname_check.h"
#include "platform/context/client_context.h"
#include "profile_print.h"
#include "stop_signal.h"
#include "ui_gallery_option.h"
#include "window_options.h"
#include "windowed_game.h"

namespace brimhold {
namespace {

int CommandLineError(const std::string& error) {
  std::fprintf(stderr, "brimhold: %s\n%s%s", error.c_str(), LaunchUsage().c_str(), WindowUsage().c_str());
  return 2;
}

// Without a display the game says so and points at --headless rather than running unseen.
int RunInWindow(const LaunchOptions& options, const WindowOptions& window, bool gallery) {
  std::string reason;
  if (!CanOpenWindow(&reason)) {
    std::fprintf(stderr,
                 "brimhold: no display to open the game window on (%s); run with --headless to play without one\n",
                 reason.c_str());
    return 1;
  }
  return gallery ? RunUiGallery(options, window) : RunWindowedGame(options, window);
}

}  // namespace

int GameMain(int argc, const char* const* argv) {
  // The game's own context, named, beside those of the bots it may run.
  ClientContext game("game");
  ContextScope scope(game);
  WindowOptionsParse window = ParseWindowOptions(argc, argv);
  if (!window.error.empty()) return CommandLineError(window.error);
  // Comes before the launch options are parsed, since both work on the same list of remaining
  // arguments.
  const bool gallery = TakeUiGalleryOption(window.rest);
  const LaunchParse parse = ParseLaunchOptions(static_cast<int>(window.rest.size()), window.rest.data());
  if (!parse.error.empty()) return CommandLineError(parse.error);
  // Checked after the parse error, so --help beside a malformed option still ends with exit code
  // 2.
  if (parse.options.help) {
    std::fputs(LaunchUsage().c_str(), stdout);
    std::fputs(WindowUsage().c_str(), stdout);
    return 0;
  }
  if (parse.options.profile) return PrintProfile(parse.options);
  // An empty nickname passes here; Connect fills it in from the profile.
  if (!parse.options.nickname.empty())
    if (const std::string problem = NicknameProblem(parse.options.nickname); !problem.empty())
      return CommandLineError("--nickname: " + problem);
  if (gallery && parse.options.headless) return CommandLineError("--ui-gallery needs a window, not --headless");
  if (!parse.options.headless) return RunInWindow(parse.options, window.options, gallery);

  const auto session = StartGame(parse.options);
  if (!session) return 1;
  InstallStopSignals();
  // Created before the run it sums up and written out after it.
  const MatchSummary summary;
  const bool played = RunGame(parse.options, *session);
  std::string error;
  // Written even when no room was joined; a failed write makes the exit code 1 although the game
  // was played.
  if (!parse.options.summaryPath.empty() && !summary.WriteTo(parse.options.summaryPath, error)) {
    std::fprintf(stderr, "brimhold: %s\n", error.c_str());
    return 1;
  }
  return played ? 0 : 1;
}

}  // namespace brimhold
