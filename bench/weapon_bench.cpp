#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "content/catalogue_install.h"
#include "equipment/inventory_manager.h"
#include "equipment/weapon_templates.h"
#include "platform/context/client_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/templates.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "weapons/weapon.h"

namespace brimhold {
namespace {

constexpr int kWeapons = 32;
constexpr int kReserve = 3000;

// One client holding 32 weapons made from the shipped catalogue's templates, cycling
// through every weapon id, each set up with its standard attachments.
struct WeaponBenchClient {
  // Rounds still held by all weapons, loaded and in reserve.
  int RoundsHeld() {
    int rounds = 0;
    for (Weapon* weapon : weapons) rounds += weapon->AmmoLeft() + weapon->UnusedAmmo();
    return rounds;
  }

  ClientContext context{"weapon bench"};
  ContextScope scope{context};
  Engine& engine = Engine::Current();
  std::vector<Weapon*> weapons;

  WeaponBenchClient() {
    engine.SetClock(std::make_unique<ManualClock>(1.0 / 60.0));
    CurrentLog().SetMinimumLevel(LogLevel::Error);
    RandomSource::InstallCurrent(std::make_unique<SeededRandom>(5));
    InstallCatalogue(std::filesystem::path(__FILE__).parent_path().parent_path() / "data");
    Instantiate(InventoryTemplateName);
    std::vector<int> ids;
    for (const auto& [id, data] : InventoryManager::AllWeaponData()) ids.push_back(id);
    for (int i = 0; i < kWeapons; ++i) {
      const int id = ids[static_cast<std::size_t>(i) % ids.size()];
      Weapon* weapon = Instantiate(WeaponTemplateName(id))->GetComponent<Weapon>();
      WeaponLoadout loadout = InventoryManager::GetWeaponByID(id)->GetStandardLoadout(nullptr);
      loadout.MagazineAmmo = kReserve;
      weapon->Setup(loadout);
      weapons.push_back(weapon);
    }
    for (int frame = 0; frame < 10; ++frame) engine.Step();  // drawn, firing allowed
  }
};

// Every weapon fires endlessly (half of them aimed), reloading when a magazine runs dry
// and asked to fire again as soon as it stops.
void BM_WeaponFrameFiring(benchmark::State& state) {
  WeaponBenchClient client;
  for (std::size_t i = 0; i < client.weapons.size(); i += 2)
    client.weapons[i]->SetTargetPosition(Weapon::Position::Aim);
  long long roundsGiven = client.RoundsHeld();
  for (auto _ : state) {
    for (Weapon* weapon : client.weapons) {
      if (!weapon->GoingToFire()) weapon->QueueShots(-1, 0);
      if (weapon->UnusedAmmo() < kReserve / 2) {  // a long run must not run dry
        weapon->AddAmmunition(kReserve);
        roundsGiven += kReserve;
      }
    }
    client.engine.Step();
  }
  state.counters["shots/frame"] =
      static_cast<double>(roundsGiven - client.RoundsHeld()) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kWeapons);
}
BENCHMARK(BM_WeaponFrameFiring)->Unit(benchmark::kMicrosecond);

// The same weapons held still: easing the pose, the field of view and the spread only.
void BM_WeaponFrameIdle(benchmark::State& state) {
  WeaponBenchClient client;
  for (auto _ : state) client.engine.Step();
  state.SetItemsProcessed(state.iterations() * kWeapons);
}
BENCHMARK(BM_WeaponFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
