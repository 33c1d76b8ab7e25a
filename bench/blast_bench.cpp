#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "content/map_scene.h"
#include "match/player_stats.h"
#include "platform/context/client_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/math/scalar.h"
#include "platform/physics/components/collider.h"
#include "rules/map_data.h"
#include "weapons/explosion.h"

namespace brimhold {
namespace {

constexpr int kPlayers = 32;

std::filesystem::path SourceRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path(); }

// One explosion among a full room on the Urban map: half the players stand within its
// radius (some behind scenery), half beyond. The query walks the registry, measures, applies
// the team rule and casts a ray to each player in range.
void BM_ExplosionDamageQuery32Players(benchmark::State& state) {
  ClientContext context{"blast bench"};
  ContextScope scope{context};
  Engine& engine = Engine::Current();
  engine.SetClock(std::make_unique<ManualClock>(1.0 / 60.0));
  CurrentLog().SetMinimumLevel(LogLevel::Error);
  const MapData map = *LoadMapData((SourceRoot() / "data/maps/urban.json").string()).map;
  BuildMapScene(map);
  const Vec3 centre = map.spawnPoints.front() + Vec3{0, 0.2f, 0};
  for (int i = 0; i < kPlayers; ++i) {
    const float heading = 360.0f * static_cast<float>(i) / kPlayers * Deg2Rad;
    const float distance = i % 2 == 0 ? 5.0f : 15.0f;
    GameObject* body = GameObject::Create("Player " + std::to_string(i));
    body->tag = PlayerStats::RemoteTag;
    body->transform().SetPosition(centre + Vec3{std::sin(heading), 1, std::cos(heading)} * distance);
    body->AddComponent<Collider>(ColliderShape::Box({0.8f, 2, 0.8f}));
    body->AddComponent<PlayerStats>()->Register(i + 1, false, Team::None);
  }
  GameObject* blast = GameObject::Create("Explosion");
  blast->transform().SetPosition(centre);
  auto* explosion = blast->AddComponent<LocalExplosion>();
  explosion->explosionDamage = 120;
  engine.Step();
  std::size_t reached = 0;
  for (auto _ : state) {
    reached = explosion->FindHits().size();
    benchmark::DoNotOptimize(reached);
  }
  state.counters["players reached"] = static_cast<double>(reached);
}
BENCHMARK(BM_ExplosionDamageQuery32Players)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
