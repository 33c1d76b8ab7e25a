/*
 * Runs the game, or the widget gallery, in a window. Both entry points open a WindowedRun and pass
 * a draw function to RunDrawn, which installs it as the engine's renderer and enters LoopFrames.
 * Each pass there pumps input, steps the engine, which draws the scene and then the UI, runs the
 * optional extra step and presents the picture. The game also starts a session first and quits it
 * after the loop, whatever ended the loop.
 */
#include "windowed_game.h"

#include <chrono>
#include <functional>

#include "connection_notice.h"
#include "controls/bindings_file.h"
#include "game_start.h"
#include "match/event_handler.h"
#include "match/property_keys.h"
#include "platform/audio_device/device_audio.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/input_device/event_pump.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"
#include "scenes/match_scene.h"
#include "stop_signal.h"
#include "ui_gallery_option.h"
#include "visuals/world_view.h"
#include "window_ui.h"

namespace brimhold {
namespace {

constexpr int kDefaultQuality = 1;
constexpr float kDefaultVolume = 1;
constexpr double kGalleryFrameRate = 60;

std::string DataFolder(const LaunchOptions& options) {
  return options.dataFolder.empty() ? BRIMHOLD_DATA_DIR : options.dataFolder;
}

// end is meaningful only when a time limit was given; KeepRunning ignores it otherwise.
struct Frames {
  std::int64_t count = 0;
  std::chrono::steady_clock::time_point end;
};

bool KeepRunning(const LaunchOptions& options, const Frames& frames, const EventPump& pump) {
  if (StopRequested() || pump.QuitRequested()) return false;
  // Tested before a frame runs, with count holding the frames already done: a limit of 3 runs
  // counts 0, 1 and 2, and a limit of 0 runs none.
  if (options.frames && frames.count >= *options.frames) return false;
  return !options.seconds || std::chrono::steady_clock::now() < frames.end;
}

// What a windowed run draws and reads with.
struct WindowedRun {
  // The order matters because members are destroyed from the last to the first: the UI detaches
  // from the pump and shuts its renderer down while pump, renderer and window still exist.
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<EventPump> pump;
  WindowUi ui;
};

std::unique_ptr<WindowedRun> OpenWindowedRun(const LaunchOptions& options, const WindowOptions& w) {
  // Needed before the window opens, since the sample count is part of the window request; the
  // renderer is then created with the same quality.
  const RenderQuality quality =
      RenderQualityLevel(PrefStore::Current().GetInt(PropertyKeys::QualityKey, kDefaultQuality));
  std::string error;
  auto run = std::make_unique<WindowedRun>();
  // Each stage needs the one before: the renderer asks the window whether its context is ES, and
  // the UI starts with the pump. A failure logs its reason and returns null, and what was already
  // opened is released with run.
  run->window = Window::Open({w.width, w.height, w.fullscreen, true, quality.msaaSamples}, &error);
  if (!run->window) {
    LogError("The game window could not open: " + error);
    return nullptr;
  }
  LogInfo("Drawing with " + run->window->ContextDescription());
  run->renderer = Renderer::Create(run->window->IsEs(), quality, &error);
  if (!run->renderer) {
    LogError("The renderer could not start: " + error);
    return nullptr;
  }
  run->pump = std::make_unique<EventPump>(VirtualInput::Current(),
                                          LoadDeviceBindings(DataFolder(options) + "/" + DeviceBindingsFile), w.touch);
  if (!run->ui.Start(*run->pump, &error)) {
    LogError("The UI could not start: " + error);
    return nullptr;
  }
  return run;
}

// What a run adds to each frame after the engine's step; false ends the run.
using FrameStep = std::function<bool()>;

// Steps the engine (which draws) once a frame until told to stop; the screenshot frame is
// written and ends the run. Returns the exit code.
int LoopFrames(WindowedRun& run, const LaunchOptions& options, const WindowOptions& w, const FrameStep& step) {
  Engine& engine = Engine::Current();
  // Without a time limit this adds 0 seconds, which does no harm because the end is then not
  // consulted.
  Frames frames{0, std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds.value_or(0))};
  for (; KeepRunning(options, frames, *run.pump); ++frames.count) {
    run.pump->SetScreenSize(run.window->Width(), run.window->Height());
    run.pump->Pump();
    if (run.pump->TakeFullscreenToggle()) run.window->ToggleFullscreen();
    engine.Step();
    // A step that ends the run does so before this frame is captured or presented, and the exit
    // code is 0.
    if (step && !step()) break;
    if (const std::string glErrors = run.renderer->TakeErrors(); !glErrors.empty())
      LogWarning("GL errors: " + glErrors);
    // count starts at 0 and frame numbers at 1, so --screenshot-frame 1 matches count 0. The
    // pixels are read before Present, as the back buffer's contents are not dependable after a
    // swap.
    if (!w.screenshotPath.empty() && frames.count + 1 == w.screenshotFrame) {
      const bool written = WritePng(run.window->ReadPixels(), w.screenshotPath);
      if (written)
        LogInfo("Screenshot of frame " + std::to_string(w.screenshotFrame) + " written to " + w.screenshotPath);
      return written ? 0 : 1;
    }
    run.window->Present();
  }
  return 0;
}

int RunDrawn(WindowedRun& run, const LaunchOptions& options, const WindowOptions& w, std::function<void()> draw,
             const FrameStep& step = {}) {
  InstallStopSignals();
  Engine& engine = Engine::Current();
  // The lambda refers to this function's parameters, so it has to be removed again below before
  // they go out of scope.
  engine.SetRenderer([&] {
    draw();
    run.ui.Draw(*run.window, Time::Current().deltaTime());
  });
  const int exitCode = LoopFrames(run, options, w, step);
  engine.SetRenderer(nullptr);
  return exitCode;
}

}  // namespace

bool CanOpenWindow(std::string* reason) { return Window::DisplayAvailable(reason); }

int RunWindowedGame(const LaunchOptions& options, const WindowOptions& w) {
  KeepAllocatorMemoryForDrawing();
  MatchSceneSettings::Current().touchControls = w.touch;
  const auto session = StartGame(options);
  if (!session) return 1;
  const auto run = OpenWindowedRun(options, w);
  if (!run) return 1;
  // When no device opens, the output already installed stays in place and receives the volume
  // instead.
  if (auto audio = DeviceAudioOutput::Open()) AudioOutput::InstallCurrent(std::move(audio));
  AudioOutput::Current().SetVolume(PrefStore::Current().GetFloat(PropertyKeys::VolumeKey, kDefaultVolume));
  WorldView view(*run->renderer, DataFolder(options) + "/maps");
  // The mouse turns the view while playing and points while the pause or round-end screen is up.
  const bool captureMouse = !w.touch && w.screenshotPath.empty();
  // captureMouse is false for the whole run with touch controls or a screenshot, and both
  // listeners below combine it with their own condition, so neither can capture the mouse in those
  // runs.
  run->window->SetRelativeMouse(captureMouse);
  const Registration pauseMouse =
      EventHandler::OnPauseToggle().Add([&](bool paused) { run->window->SetRelativeMouse(captureMouse && !paused); });
  const Registration roundMouse = EventHandler::OnPhaseUpdate().Add(
      [&](RoundState phase) { run->window->SetRelativeMouse(captureMouse && phase == RoundState::Playing); });
  // Declared after the session whose watch it refers to, so it is destroyed first.
  ConnectionNotice notice(*session->watch, UiSystem::Current());
  const int exitCode = RunDrawn(
      *run, options, w, [&] { view.Draw(run->window->Width(), run->window->Height()); },
      [&] {
        StepBots(options, *session);
        // Polled before the notice updates, so that the notice works from this frame's connection
        // state.
        session->watch->Poll();
        notice.Update();
        return !notice.QuitChosen();
      });
  // However the run ended (closed, stopped, timed out, screenshot taken), the same quit as
  // the headless game's.
  QuitGame(*session);
  AudioOutput::InstallCurrent(nullptr);
  return exitCode;
}

int RunUiGallery(const LaunchOptions& options, const WindowOptions& w) {
  KeepAllocatorMemoryForDrawing();
  const auto run = OpenWindowedRun(options, w);
  if (!run) return 1;
  // The gallery starts no session, so it installs its own clock, at 60 frames a second, before the
  // loop takes its first step.
  Engine::Current().SetClock(std::make_unique<RealClock>(kGalleryFrameRate));
  ShowUiGallery(UiSystem::Current());
  return RunDrawn(*run, options, w, [&] {
    // A default camera and lighting give the frame its background; the gallery itself is UI, which
    // RunDrawn draws on top.
    run->renderer->RenderFrame(Camera{}, SceneLighting{}, run->window->Width(), run->window->Height());
  });
}

}  // namespace brimhold
