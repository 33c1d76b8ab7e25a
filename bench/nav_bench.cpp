/*
 * Times two costs of bot navigation on the game's real map files: building a mesh and finding a
 * path through it. Map loading, geometry extraction and the choice of path all run before the
 * timed loops, so the figures hold only mesh building and path search.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "content/map_navigation.h"
#include "rules/map_data.h"

namespace brimhold {
namespace {

MapData NavBenchMap(std::string_view name) {
  // Two parent_path() calls climb from bench/nav_bench.cpp to the directory above bench, so the
  // maps must still be there when the benchmark runs.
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

// The longest of the paths between spawn points and flag bases on the largest map.
void BM_NavPathAcrossCapital(benchmark::State& state) {
  const MapData map = NavBenchMap("Capital");
  const NavMesh* mesh = NavigationFor(map);
  if (!mesh) {
    state.SkipWithError("no mesh");
    return;
  }
  std::vector<Vec3> ends = map.spawnPoints;
  for (const MapFlagBase& base : map.flagBases) ends.push_back(base.position);
  Vec3 from, to;
  // Searches each ordered pair once, untimed. A path of fewer than two points measures 0, and the
  // strict comparison then never picks it. On a tie the earlier pair stays.
  float longest = 0;
  for (Vec3 a : ends) {
    for (Vec3 b : ends) {
      const std::vector<Vec3> path = mesh->FindPath(a, b);
      float length = 0;
      for (std::size_t i = 1; i < path.size(); ++i) length += (path[i] - path[i - 1]).Magnitude();
      if (length > longest) longest = length, from = a, to = b;
    }
  }
  std::size_t corners = 0;
  for (auto _ : state) {
    const std::vector<Vec3> path = mesh->FindPath(from, to);
    corners = path.size();
    benchmark::DoNotOptimize(path.data());
  }
  state.counters["corners"] = static_cast<double>(corners);
  // The length comes from the untimed search, while corners is the point count of the last timed
  // one.
  state.counters["metres"] = longest;
}
BENCHMARK(BM_NavPathAcrossCapital)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
