#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue_install.h"
#include "content/map_scene.h"
#include "damage/body_part.h"
#include "equipment/inventory_manager.h"
#include "equipment/weapon_templates.h"
#include "platform/context/client_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/math/scalar.h"
#include "platform/physics/components/collider.h"
#include "rules/map_data.h"
#include "weapons/local_bullet.h"
#include "weapons/projectile_pools.h"
#include "weapons/projectile_templates.h"
#include "weapons/weapon.h"
#include "weapons/weapon_input.h"

namespace brimhold {
namespace {

constexpr int kPlayers = 32;
constexpr int kReserve = 3000;
constexpr float kRingRadius = 12;

std::filesystem::path SourceRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path(); }

// Every trigger held down.
class HeldTrigger final : public IWeaponInput {
public:
  bool GetButtonDown(InputAction button) override { return button == InputAction::Fire; }
  bool GetButton(InputAction button) override { return button == InputAction::Fire; }
  bool GetButtonUp(InputAction) override { return false; }
};

// A hit box that counts what reaches it.
class CountingBodyPart final : public BodyPart {
public:
  explicit CountingBodyPart(long long* count) : count_(count) {}
  void Damage(float, int, const Vec3&, const Vec3&) override { ++*count_; }

private:
  long long* count_;
};

void HitBox(Transform& body, Vec3 localPosition, Vec3 size, long long* hits) {
  GameObject* box = GameObject::Create("HitBox", &body);
  box->tag = "BodyPart";
  box->transform().localPosition = localPosition;
  box->AddComponent<Collider>(ColliderShape::Box(size));
  box->AddComponent<CountingBodyPart>(hits);
}

// One client on the Urban map: 32 bodies with hit boxes in a ring in the open,
// each holding a weapon of the shipped catalogue (every kind) aimed at the one opposite.
struct CombatBenchClient {
  ClientContext context{"combat bench"};
  ContextScope scope{context};
  Engine& engine = Engine::Current();
  HeldTrigger trigger;
  std::vector<Weapon*> weapons;
  long long hits = 0;

  CombatBenchClient() {
    engine.SetClock(std::make_unique<ManualClock>(1.0 / 60.0));
    CurrentLog().SetMinimumLevel(LogLevel::Error);
    RandomSource::InstallCurrent(std::make_unique<SeededRandom>(5));
    IWeaponInput::InstallCurrent(&trigger);
    InstallCatalogue(SourceRoot() / "data");
    Instantiate(InventoryTemplateName);
    RegisterProjectileTemplates();
    const MapData map = *LoadMapData((SourceRoot() / "data/maps/urban.json").string()).map;
    BuildMapScene(map);
    // Above the roofs, so every shot has a clear line to the ring and lands on the map behind.
    const Vec3 centre = map.spawnPoints.front() + Vec3{0, 30, 0};
    std::vector<int> ids;
    for (const auto& [id, data] : InventoryManager::AllWeaponData()) ids.push_back(id);
    for (int i = 0; i < kPlayers; ++i) {
      const float heading = 360.0f * static_cast<float>(i) / kPlayers;
      GameObject* body = GameObject::Create("Player " + std::to_string(i));
      body->transform().SetPositionAndRotation(
          centre + Vec3{std::sin(heading * Deg2Rad), 0, std::cos(heading * Deg2Rad)} * kRingRadius,
          Quat::Euler(0, heading + 180, 0));
      HitBox(body->transform(), {0, 0.6f, 0}, {0.4f, 0.4f, 0.4f}, &hits);
      HitBox(body->transform(), {0, 0, 0}, {0.6f, 0.8f, 0.4f}, &hits);
      const int id = ids[static_cast<std::size_t>(i) % ids.size()];
      GameObject* held = Instantiate(WeaponTemplateName(id), &body->transform());
      auto* weapon = held->GetComponent<Weapon>();
      held->transform().localPosition = {0, 0.6f, 0.5f};
      WeaponLoadout loadout = InventoryManager::GetWeaponByID(id)->GetStandardLoadout(nullptr);
      loadout.MagazineAmmo = kReserve;
      weapon->Setup(loadout);
      weapons.push_back(weapon);
    }
    for (int frame = 0; frame < 10; ++frame) engine.Step();  // drawn, firing allowed
  }
  ~CombatBenchClient() { IWeaponInput::InstallCurrent(nullptr); }
};

// A frame of a full room where everyone fires: guns, shotguns and knives, with their
// bullets cast, flying and delivering hits to hit boxes and scenery.
void BM_CombatFrame32PlayersFiring(benchmark::State& state) {
  CombatBenchClient client;
  for (auto _ : state) {
    for (Weapon* weapon : client.weapons) {
      if (!weapon->GoingToFire()) weapon->QueueShots(-1, 0);
      if (weapon->UnusedAmmo() < kReserve / 2) weapon->AddAmmunition(kReserve);
    }
    client.engine.Step();
  }
  state.counters["hits/frame"] = static_cast<double>(client.hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kPlayers);
}
BENCHMARK(BM_CombatFrame32PlayersFiring)->Unit(benchmark::kMicrosecond);

// One bullet set up in the Urban map through three wooden boards into a hit box: the
// ray, the sort and the hit times.
void BM_BulletRayThreePenetrations(benchmark::State& state) {
  ClientContext context{"bullet bench"};
  ContextScope scope{context};
  Engine::Current().SetClock(std::make_unique<ManualClock>(1.0 / 60.0));
  CurrentLog().SetMinimumLevel(LogLevel::Error);
  RegisterProjectileTemplates();
  const MapData map = *LoadMapData((SourceRoot() / "data/maps/urban.json").string()).map;
  BuildMapScene(map);
  const Vec3 muzzle = map.spawnPoints.front() + Vec3{0, 1, 0};
  GameObject* range = GameObject::Create("Range");
  range->transform().SetPosition(muzzle);
  for (int board = 1; board <= 3; ++board) {
    GameObject* wood = GameObject::Create("Board", &range->transform());
    wood->tag = "Wood";
    wood->transform().localPosition = {0, 0, 2.0f * board};
    wood->AddComponent<Collider>(ColliderShape::Box({2, 2, 0.05f}));
  }
  long long unused = 0;
  HitBox(range->transform(), {0, 0, 8}, {0.6f, 0.8f, 0.4f}, &unused);
  Engine::Current().Step();
  auto* bullet = SpawnPooled("LocalBullet", muzzle, Quat::Identity())->GetComponent<LocalBullet>();
  LocalProjectileInfo info({}, {}, 600, 1, 100, 15, 1);
  info.LifeTime = 1;
  int hits = 0;
  for (auto _ : state) {
    bullet->SetUp(info);
    hits = bullet->HitCount();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
}
BENCHMARK(BM_BulletRayThreePenetrations)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
