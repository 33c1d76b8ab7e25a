#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bots/bot_aim.h"
#include "bots/bot_senses.h"
#include "bots/line_of_sight.h"
#include "bots/weapon_use.h"
#include "content/map_scene.h"
#include "platform/context/client_context.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/math/scalar.h"
#include "platform/physics/components/collider.h"
#include "rules/map_data.h"

namespace brimhold {
namespace {

constexpr int kPlayers = 32;
constexpr float kRingRadius = 15;
constexpr float kFrame = 1.0f / 60;

std::filesystem::path SourceRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path(); }

// A ring of 32 bodies above the roofs of Urban, each facing the middle: everyone in view
// of everyone, with the map's scenery in the physics scene for the sight rays.
struct RingOfBots {
  // Member order matters: the context must exist before the scope makes it current, and
  // Engine::Current() may be read only after that.
  ClientContext context{"bots bench"};
  ContextScope scope{context};
  Engine& engine = Engine::Current();
  std::vector<GameObject*> bodies;
  std::vector<float> yaws;
  std::vector<BotAim> aims;
  std::vector<TriggerFinger> triggers;
  SeededRandom random{9};

  RingOfBots() {
    engine.SetClock(std::make_unique<ManualClock>(kFrame));
    CurrentLog().SetMinimumLevel(LogLevel::Error);
    const MapData map = *LoadMapData((SourceRoot() / "data/maps/urban.json").string()).map;
    BuildMapScene(map);
    const Vec3 centre = map.spawnPoints.front() + Vec3{0, 30, 0};
    for (int i = 0; i < kPlayers; ++i) {
      // Bot 8 gets heading 90 and stands 15 units along +x from the centre; its yaw of 270 turns
      // it back to the middle.
      const float heading = 360.0f * static_cast<float>(i) / kPlayers;
      GameObject* body = GameObject::Create("Bot " + std::to_string(i));
      body->transform().SetPosition(centre +
                                    Vec3{std::sin(heading * Deg2Rad), 0, std::cos(heading * Deg2Rad)} * kRingRadius);
      body->AddComponent<Collider>(ColliderShape::Box({0.6f, 1.8f, 0.4f}));
      bodies.push_back(body);
      yaws.push_back(heading + 180);
      aims.emplace_back(FiguresOf(BotSkill::Hard));
      triggers.emplace_back();
    }
    for (int frame = 0; frame < 3; ++frame) engine.Step();
    for (BotAim& aim : aims) aim.Acquire(random);
  }

  // One frame of one bot's thinking: who it perceives, where it aims, what its weapon does.
  void Think(int self) {
    const Vec3 eye = bodies[self]->transform().position() + Vec3{0, 0.6f, 0};
    std::vector<Sighting> others;
    others.reserve(kPlayers);
    for (int i = 0; i < kPlayers; ++i)
      if (i != self) others.push_back({i + 1, bodies[i]->transform().position() + Vec3{0, 0.3f, 0}, true});
    // The list skips the bot itself, so its indexes do not line up with bodies, but actor numbers
    // do: for bot 3, others[3] holds actor 5, which leads back to bodies[4].
    const Perception seen = Perceive(FiguresOf(BotSkill::Hard), eye, yaws[self], 0, others, [&](const Sighting& s) {
      return InLineOfSight(eye, s.aimPoint, *bodies[self], *bodies[s.actor - 1]);
    });
    aims[self].Track(kFrame, random);
    AimError error = AimErrorTowards(eye, yaws[self], 0, seen.aimPoint);
    // The aim's own offset is added before planning, so the 1.5 limit below judges the yaw with
    // that offset included.
    error.yaw += aims[self].Offset().yaw;
    const float distance = Vec3::Distance(eye, seen.aimPoint);
    const WeaponPlan plan =
        PlanWeapon({false, false, 20, 30, 90, false, FireType::Auto}, distance, std::fabs(error.yaw) < 1.5f);
    benchmark::DoNotOptimize(triggers[self].Step(plan.fire, plan.mode, distance, kFrame));
  }
};

// The brain's time per bot per frame with 31 other players in view of it.
void BM_BotBrainWith31InView(benchmark::State& state) {
  RingOfBots ring;
  for (auto _ : state)
    for (int self = 0; self < kPlayers; ++self) ring.Think(self);
  state.SetItemsProcessed(state.iterations() * kPlayers);
  // An inverted rate is time divided by count, in seconds: 1000 iterations taking 0.064 s make
  // 32000 bot frames, so 0.000002 s or 2 us each.
  state.counters["us/bot/frame"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kPlayers),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_BotBrainWith31InView)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
