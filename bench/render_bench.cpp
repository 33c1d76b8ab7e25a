// Rendering figures, under whatever GL the machine has (Mesa's software renderer on CI,
// off screen):
//  - CPU time to build and queue one frame of a 32-player match (31 bodies posed from
//    their streams, the local arms and weapon, shot effects), before any GL call;
//  - the same frame submitted and finished at 1280x720, with its draw calls and
//    triangles (the frame rate reference);
//  - map load to first frame: read the map file, merge its blocks, upload, draw, finish.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "rules/map_data.h"
#include "visuals/effects.h"
#include "visuals/first_person_view.h"
#include "visuals/humanoid.h"
#include "visuals/map_geometry.h"

namespace brimhold {
namespace {

constexpr int kPlayers = 32;

std::string MapPath(std::string_view name) {
  const auto root = std::filesystem::path(__FILE__).parent_path().parent_path();
  return (root / "data/maps" / std::string(*MapFileName(name))).string();
}

struct Gpu {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

// One off-screen window for every benchmark; null when no GL context can be made.
Gpu* SharedGpu() {
  static Gpu* gpu = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    KeepAllocatorMemoryForDrawing();
    auto made = new Gpu;
    std::string error;
    made->window = Window::Open({1280, 720, false, false, 0, "bench"}, &error);
    if (made->window) made->renderer = Renderer::Create(made->window->IsEs(), RenderQualityLevel(1), &error);
    return made;
  }();
  return gpu->renderer ? gpu : nullptr;
}

// The players spread over the map, walking, some crouched, each with a weapon.
std::vector<HumanoidPose> MatchPoses(float time) {
  std::vector<HumanoidPose> poses;
  for (int i = 0; i < kPlayers - 1; ++i) {
    HumanoidPose p;
    const float angle = static_cast<float>(i) * 0.7f;
    p.feet = {std::cos(angle) * (8 + i), 0, 12 + std::sin(angle) * (8 + i)};
    p.yawDegrees = static_cast<float>(i * 37 % 360) + time;
    p.aimDegrees = static_cast<float>(i % 20) - 10;
    p.movement = i % 5 == 0 ? MovementState::Crouched : MovementState::Standing;
    p.velocity = Quat::Euler(0, p.yawDegrees, 0) * Vec3{0, 0, static_cast<float>(i % 4)};
    p.weapon = static_cast<WeaponModelKind>(i % 5);
    poses.push_back(p);
  }
  return poses;
}

ShotEffects BusyEffects() {
  ShotEffects effects;
  for (int i = 0; i < 20; ++i) {
    effects.MuzzleFlash({static_cast<float>(i), 1.5f, 10}, Quat::Identity());
    effects.Tracer({static_cast<float>(i), 1.5f, 10}, {static_cast<float>(i), 1, 40});
    effects.Impact({static_cast<float>(i), 1, 40}, {0, 0, -1});
  }
  return effects;
}

Camera EyeCamera() {
  Camera camera;
  camera.position = {0, 1.7f, 0};
  camera.fieldOfView = 55;
  return camera;
}

void BuildFrame(const ShapeMeshes& meshes, const ShotEffects& effects, float time, std::vector<ModelPart>& parts) {
  parts.clear();
  for (const HumanoidPose& pose : MatchPoses(time)) AddHumanoidParts(meshes, pose, TeamColor(Team::RGF), parts);
  AddFirstPersonParts(meshes, EyeCamera(), {}, {0.3f, 0.3f, 0.3f, 1}, parts);
  effects.AddParts(meshes, parts);
}

void BM_MatchFrameBuildOnCpu(benchmark::State& state) {
  const ShapeMeshes meshes{{0}, {1}, {2}};
  const ShotEffects effects = BusyEffects();
  std::vector<ModelPart> parts;
  float time = 0;
  for (auto _ : state) {
    BuildFrame(meshes, effects, time += 0.016f, parts);
    benchmark::DoNotOptimize(parts.data());
  }
  state.counters["parts"] = static_cast<double>(parts.size());
}
BENCHMARK(BM_MatchFrameBuildOnCpu);

void BM_MatchFrameSubmitAndFinish(benchmark::State& state) {
  Gpu* gpu = SharedGpu();
  if (!gpu) return state.SkipWithError("no GL context");
  Renderer& renderer = *gpu->renderer;
  const MapLoadResult map = LoadMapData(MapPath("Urban"));
  UploadMapGeometry(renderer, *map.map);
  const ShapeMeshes meshes = ShapeMeshes::Upload(renderer);
  const ShotEffects effects = BusyEffects();
  std::vector<ModelPart> parts;
  float time = 0;
  for (auto _ : state) {
    BuildFrame(meshes, effects, time += 0.016f, parts);
    for (const ModelPart& part : parts) renderer.Draw(part.mesh, SurfaceLook::Plain, part.instance);
    renderer.RenderFrame(EyeCamera(), {}, 1280, 720);
    renderer.Finish();
  }
  state.counters["draw_calls"] = renderer.LastFrame().drawCalls;
  state.counters["triangles"] = renderer.LastFrame().triangles;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MatchFrameSubmitAndFinish)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MapLoadToFirstFrame(benchmark::State& state) {
  Gpu* gpu = SharedGpu();
  if (!gpu) return state.SkipWithError("no GL context");
  Renderer& renderer = *gpu->renderer;
  for (auto _ : state) {
    const MapLoadResult map = LoadMapData(MapPath("Capital"));
    UploadMapGeometry(renderer, *map.map);
    Camera overview;
    overview.position = map.map->overviewCamera.position;
    overview.rotation = map.map->overviewCamera.rotation;
    renderer.RenderFrame(overview, {}, 1280, 720);
    renderer.Finish();
  }
}
BENCHMARK(BM_MapLoadToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brimhold
