#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "character/player_movement.h"
#include "content/map_scene.h"
#include "platform/context/client_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/world.h"
#include "platform/input/virtual_input.h"

namespace brimhold {
namespace {

// One frame of a full room on a map: 32 players run their movement (input, capsule move)
// and the engine's fixed step runs the physics. Each player turns slowly so that the
// capsules meet walls, stairs and each other.
void BM_MovementFrameWith32Players(benchmark::State& state) {
  ClientContext context("bench");
  ContextScope scope(context);
  Engine& engine = Engine::Current();
  engine.SetClock(std::make_unique<ManualClock>(1.0 / 60.0));
  World::Current().time.SetFixedDeltaTime(1.0f / 60.0f);
  const auto root = std::filesystem::path(__FILE__).parent_path().parent_path();
  RegisterMapScenes((root / "data/maps").string());
  const std::string name(MapNames[state.range(0)]);
  World::Current().scenes.LoadScene(name);
  const MapData map = *LoadMapData((root / "data/maps" / std::string(*MapFileName(name))).string()).map;

  std::vector<GameObject*> bodies;
  for (std::size_t i = 0; i < 32; ++i) {
    const Vec3 feet = map.spawnPoints[i % map.spawnPoints.size()] + Vec3{0, 0, i < map.spawnPoints.size() ? 0 : 1.5f};
    GameObject* body = GameObject::Create("Player");
    body->transform().SetPosition(feet + Vec3{0, 1.02f, 0});
    body->AddComponent<CharacterController>();
    GameObject::Create("Rig", &body->transform())->AddComponent<PlayerMovement>();
    bodies.push_back(body);
  }
  VirtualInput::Current().SetAxis(InputAction::MoveY, 1);
  engine.Step();
  float t = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < bodies.size(); ++i)
      bodies[i]->transform().SetRotation(Quat::Euler(0, 40 * t + 37.0f * static_cast<float>(i), 0));
    engine.Step();
    t += 1.0f / 60.0f;
  }
  state.SetLabel(name);
}
BENCHMARK(BM_MovementFrameWith32Players)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
