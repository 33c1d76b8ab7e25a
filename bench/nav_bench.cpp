/*
 * Times building a navigation mesh from a map's geometry, and finding one long path over a
 * finished mesh. Both benchmarks load their map by name through the same helper and prepare their
 * inputs before the timed loop. The path benchmark asks for its mesh once, so getting it stays out
 * of the figure.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "content/map_data.h"
#include "content/map_navigation.h"

namespace brimhold {
namespace {

MapData NavBenchMap(std::string_view name) {
  // Two parents up from this source file's compile-time path is the root that holds data/maps.
  const auto root = std::filesystem::path(__FILE__).parent_path().parent_path();
  MapLoadResult result = LoadMapData((root / "data/maps" / std::string(*MapFileName(name))).string());
  return result.map ? std::move(*result.map) : MapData{};
}

// Building a map's navigation mesh from its blocks, as the first bot on the map does.
void BM_NavMeshBuild(benchmark::State& state) {
  const MapData map = NavBenchMap(MapNames[state.range(0)]);
  const NavGeometry geometry = NavGeometryOf(map);
  const NavAgent agent = NavAgentFor(CharacterSettings{});
  for (auto _ : state) {
    std::string error;
    auto mesh = NavMesh::Build(geometry, agent, &error);
    if (!mesh) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(mesh);
  }
  state.SetLabel(std::string(MapNames[state.range(0)]));
}
BENCHMARK(BM_NavMeshBuild)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One path between the two spawn points farthest apart on the largest map.
void BM_NavPathAcrossCapital(benchmark::State& state) {
  const MapData map = NavBenchMap("Capital");
  const NavMesh* mesh = NavigationFor(map);
  if (!mesh || map.spawnPoints.empty()) {
    state.SkipWithError("no mesh");
    return;
  }
  Vec3 from = map.spawnPoints[0], to = from;
  for (Vec3 a : map.spawnPoints) {
    for (Vec3 b : map.spawnPoints) {
      // Both ends start at the first spawn point. Squared lengths order pairs as lengths do, and
      // the strict test keeps the first of equally distant pairs.
      if ((b - a).SqrMagnitude() > (to - from).SqrMagnitude()) from = a, to = b;
    }
  }
  std::size_t corners = 0;
  for (auto _ : state) {
    const std::vector<Vec3> path = mesh->FindPath(from, to);
    corners = path.size();
    benchmark::DoNotOptimize(path.data());
  }
  state.counters["corners"] = static_cast<double>(corners);
  // Straight-line distance between the ends, not the length of the path found.
  state.counters["metres"] = (to - from).Magnitude();
}
BENCHMARK(BM_NavPathAcrossCapital)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
