#include <cstdio>
#include <memory>

#include "game_start.h"
#include "launch_options.h"
#include "platform/engine/engine.h"
#include "platform/engine/world.h"
#include "stop_signal.h"

namespace {

constexpr double kTargetFrameRate = 60;

}  // namespace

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

  if (!StartGameServices(parse.options)) return 1;
  InstallStopSignals();
  Engine& engine = Engine::Current();
  engine.SetClock(std::make_unique<RealClock>(kTargetFrameRate));
  SceneManager::Current().RegisterScene("Startup", {});
  SceneManager::Current().LoadScene("Startup");
  const std::optional<std::int64_t> frames = parse.options.frames;
  for (std::int64_t frame = 0; !StopRequested() && (!frames || frame < *frames); ++frame)
    engine.Step();
  return 0;
}
