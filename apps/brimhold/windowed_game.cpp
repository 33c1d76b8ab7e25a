#include "windowed_game.h"

#include <chrono>

#include "controls/bindings_file.h"
#include "desktop_look.h"
#include "game_start.h"
#include "match/property_keys.h"
#include "platform/audio/device_audio.h"
#include "platform/engine/engine.h"
#include "platform/input/event_pump.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "stop_signal.h"
#include "visuals/world_view.h"

namespace brimhold {
namespace {

constexpr int kDefaultQuality = 1;
constexpr float kDefaultVolume = 1;

std::string DataFolder(const LaunchOptions& options) {
  return options.dataFolder.empty() ? BRIMHOLD_DATA_DIR : options.dataFolder;
}

struct Frames {
  std::int64_t count = 0;
  std::chrono::steady_clock::time_point end;
};

bool KeepRunning(const LaunchOptions& options, const Frames& frames, const EventPump& pump) {
  if (StopRequested() || pump.QuitRequested()) return false;
  if (options.frames && frames.count >= *options.frames) return false;
  return !options.seconds || std::chrono::steady_clock::now() < frames.end;
}

}  // namespace

bool CanOpenWindow(std::string* reason) { return Window::DisplayAvailable(reason); }

int RunWindowedGame(const LaunchOptions& options, const WindowOptions& w) {
  KeepAllocatorMemoryForDrawing();
  const auto session = StartGame(options);
  if (!session) return 1;
  const RenderQuality quality =
      RenderQualityLevel(PrefStore::Current().GetInt(PropertyKeys::QualityKey, kDefaultQuality));
  std::string error;
  WindowSettings settings{w.width, w.height, w.fullscreen, true, quality.msaaSamples};
  const auto window = Window::Open(settings, &error);
  if (!window) {
    LogError("The game window could not open: " + error);
    return 1;
  }
  LogInfo("Drawing with " + window->ContextDescription());
  const auto renderer = Renderer::Create(window->IsEs(), quality, &error);
  if (!renderer) {
    LogError("The renderer could not start: " + error);
    return 1;
  }
  const std::string dataFolder = DataFolder(options);
  EventPump pump(VirtualInput::Current(), LoadDeviceBindings(dataFolder + "/" + DeviceBindingsFile), w.touch);
  if (auto audio = DeviceAudioOutput::Open()) AudioOutput::InstallCurrent(std::move(audio));
  AudioOutput::Current().SetVolume(PrefStore::Current().GetFloat(PropertyKeys::VolumeKey, kDefaultVolume));

  InstallStopSignals();
  WorldView view(*renderer, dataFolder + "/maps");
  Engine& engine = Engine::Current();
  engine.SetRenderer([&] { view.Draw(window->Width(), window->Height()); });
  window->SetRelativeMouse(!w.touch && w.screenshotPath.empty());
  Registration desktopLook;
  if (!w.touch) desktopLook = InstallDesktopLook();

  Frames frames{0, std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds.value_or(0))};
  int exitCode = 0;
  for (; KeepRunning(options, frames, pump); ++frames.count) {
    pump.SetScreenSize(window->Width(), window->Height());
    pump.Pump();
    if (pump.TakeFullscreenToggle()) window->ToggleFullscreen();
    engine.Step();
    if (const std::string glErrors = renderer->TakeErrors(); !glErrors.empty()) LogWarning("GL errors: " + glErrors);
    if (!w.screenshotPath.empty() && frames.count + 1 == w.screenshotFrame) {
      exitCode = WritePng(window->ReadPixels(), w.screenshotPath) ? 0 : 1;
      if (exitCode == 0) LogInfo("Screenshot of frame " + std::to_string(w.screenshotFrame) + " written to " + w.screenshotPath);
      break;
    }
    window->Present();
  }
  engine.SetRenderer(nullptr);
  AudioOutput::InstallCurrent(nullptr);
  return exitCode;
}

}  // namespace brimhold
