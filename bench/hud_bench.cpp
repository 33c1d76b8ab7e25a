// The match HUD's CPU per frame in a full room: one client on the Urban map with the whole
// HUD (feed full, notices showing, crosshair, damage tint and indicator) and the name tags
// of 31 other players fanned out in front of the camera, each tag checked against the
// walls; one iteration is the HUD's components for a frame, the tags placed, and the UI
// laid out and turned into its draw list.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/map_scene.h"
#include "hud/fp_canvas.h"
#include "hud/kill_feed_manager.h"
#include "hud/local_damage_ui.h"
#include "hud/match_hud.h"
#include "hud/name_tags.h"
#include "match/event_handler.h"
#include "match/local_actor.h"
#include "platform/context/client_context.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/math/scalar.h"
#include "platform/ui/ui_system.h"
#include "rules/map_data.h"

namespace brimhold {
namespace {

constexpr int kOthers = 31;

std::filesystem::path SourceRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path(); }

struct HudBenchClient {
  ClientContext context{"hud bench"};
  ContextScope scope{context};
  Engine& engine = Engine::Current();
  PlayerTagCanvas* tags = nullptr;
  std::vector<TagSubject> others;
  Camera camera;

  HudBenchClient() {
    engine.SetClock(std::make_unique<ManualClock>(1.0 / 60.0));
    CurrentLog().SetMinimumLevel(LogLevel::Error);
    UiSystem::Current().SetScreen({2340, 1080}, 2.5f);
    const MapData map = *LoadMapData((SourceRoot() / "data/maps/urban.json").string()).map;
    BuildMapScene(map);
    AddMatchHud();
    engine.Step();
    camera.position = map.spawnPoints.front() + Vec3{0, 0.7f, 0};
    for (int i = 0; i < kOthers; ++i) {
      const float heading = -40 + 80.0f * static_cast<float>(i) / (kOthers - 1);
      const float distance = 3 + static_cast<float>(i % 7);
      others.push_back(
          {100 + i, camera.position + Vec3{std::sin(heading * Deg2Rad), 0.5f, std::cos(heading * Deg2Rad)} * distance,
           "Player " + std::to_string(i), i % 3 != 0});
    }
    tags = PlayerTagCanvas::Instance();
    EventHandler::OnQueueActivationEvent();
    LocalActor::SetSource([] { return 1; });
    EventHandler::OnPlayerSpawnEvent(1);
    tags->SetEnabled(false);  // the benchmark places the tags itself
    KillFeedManager& feed = *KillFeedManager::Instance();
    for (int i = 0; i < 5; ++i) feed.AddItem(KillFeedManager::NoKillerID, "Rifle " + std::to_string(i), 777);
    FPCanvas::Instance()->AddNotification("+<size=20><color=orange>2</color></size> Magazine");
    LocalDamageUI::Instance()->SetUIDamage(45);
    LocalDamageUI::Instance()->AddHit();
    engine.Step();
  }
};

void BM_HudFrame32Players(benchmark::State& state) {
  HudBenchClient client;
  UiSystem& ui = UiSystem::Current();
  for (auto _ : state) {
    client.engine.Step();
    client.tags->PlaceTags(client.others, client.camera);
    ui.Frame();
    benchmark::DoNotOptimize(ui.drawList());
  }
  state.counters["tags_shown"] = static_cast<double>(client.tags->shownTags());
}
BENCHMARK(BM_HudFrame32Players)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
