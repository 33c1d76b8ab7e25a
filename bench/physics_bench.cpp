/*
 * Times the physics world on colliders built from the game's map files, once for moving characters
 * and once for long rays. Each benchmark loads its map and fills its own world before timing
 * starts.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "content/map_builder.h"
#include "platform/physics/physics_world.h"
#include "rules/map_data.h"

namespace brimhold {
namespace {

constexpr float FrameTime = 1.0f / 60.0f;

MapData LoadMap(std::string_view name) {
  const auto root = std::filesystem::path(__FILE__).parent_path().parent_path();
  MapLoadResult result = LoadMapData((root / "data/maps" / std::string(*MapFileName(name))).string());
  return result.map ? std::move(*result.map) : MapData{};
}

// One frame of a full room: 32 characters walk and turn on a map, then the fixed step.
void BM_PhysicsFrameWith32Capsules(benchmark::State& state) {
  const MapData map = LoadMap(MapNames[state.range(0)]);
  PhysicsWorld world;
  BuildMapColliders(map, world);
  std::vector<ControllerId> players;
  // The emptiness test runs before the modulo, which would otherwise divide by zero. With 20 spawn
  // points, players 20 to 31 reuse points 0 to 11, shifted 1.5 along z so they don't start inside
  // the first ones.
  for (std::size_t i = 0; players.size() < 32 && !map.spawnPoints.empty(); ++i) {
    const Vec3 feet = map.spawnPoints[i % map.spawnPoints.size()] + Vec3{0, 0, i < map.spawnPoints.size() ? 0 : 1.5f};
    players.push_back(world.CreateController(CharacterSettings{}, feet + Vec3{0, 1.02f, 0}, {}));
  }
  float t = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < players.size(); ++i) {
      // Headings start one radian apart and turn 0.7 radians a second, so the players spread out
      // instead of moving as a block.
      const float heading = 0.7f * t + static_cast<float>(i);
      // A grounded player is still pushed down, 3 / 60 = 0.05 a frame, and an airborne one falls
      // at a constant 10 a second without accelerating.
      const float fall = world.IsGrounded(players[i]) ? -3.0f : -10.0f;
      world.Move(players[i], Vec3{4 * std::sin(heading), fall, 4 * std::cos(heading)} * FrameTime, FrameTime);
    }
    world.Step(FrameTime);
    t += FrameTime;
  }
  state.SetLabel(std::string(MapNames[state.range(0)]));
}
BENCHMARK(BM_PhysicsFrameWith32Capsules)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Bullet-like rays: from head height in random directions across the map, 300 m long.
void BM_RaycastAll10000(benchmark::State& state) {
  const MapData map = LoadMap(MapNames[state.range(0)]);
  PhysicsWorld world;
  BuildMapColliders(map, world);
  // The fixed seed gives the same rays on each run, so timings can be compared.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1, 1);
  struct Ray {
    Vec3 origin, direction;
  };
  std::vector<Ray> rays;
  for (int i = 0; i < 10000; ++i) {
    const Vec3 feet = map.spawnPoints[i % map.spawnPoints.size()];
    rays.push_back({feet + Vec3{0, 1.6f, 0}, {unit(random), 0.2f * unit(random), unit(random)}});
  }
  std::size_t hits = 0;
  for (auto _ : state) {
    for (const Ray& ray : rays) hits += world.RaycastAll(ray.origin, ray.direction, 300).size();
  }
  benchmark::DoNotOptimize(hits);
  // Inverting the rate gives seconds per ray: a pass of 10 ms over 10,000 rays reports 1
  // microsecond.
  state.counters["per_ray"] = benchmark::Counter(
      static_cast<double>(rays.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // Hits add up over all passes, so they are divided by passes times rays: 60,000 hits in two
  // passes give 3.
  state.counters["hits_per_ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * rays.size());
  state.SetLabel(std::string(MapNames[state.range(0)]));
}
BENCHMARK(BM_RaycastAll10000)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brimhold
