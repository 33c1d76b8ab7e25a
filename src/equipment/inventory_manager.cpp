/*
 * Keeps one item catalogue per client context and finds live weapon templates and remote models by
 * weapon id. Create fills the authored tables; Awake registers the component and indexes its two
 * authored lists. The static lookups then go either to the stored tables or, through Instance, to
 * the component's maps. Create and Awake both install the adapter the weapons query, so either may
 * run first.
 */
#include "equipment/inventory_manager.h"

#include <optional>
#include <utility>

#include "match/weapon_catalogue.h"
#include "platform/context/client_context.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"
#include "util/collection_utils.h"
#include "weapons/weapon.h"

namespace brimhold {
namespace {

struct InventoryState {
  std::optional<InventoryCatalogue> catalogue;
  Handle<InventoryManager> instance;
};

InventoryState& State() { return ClientContext::Current().Get<InventoryState>(); }

// Entries whose object is gone are left out.
template <class Item, class GetId>
std::map<int, Handle<Item>> MapLive(const std::vector<Handle<Item>>& items, GetId getId) {
  // Dead handles must go before the ids are read, because the getId callbacks dereference the
  // handle.
  std::vector<Handle<Item>> live;
  for (const Handle<Item>& item : items)
    if (item) live.push_back(item);
  std::map<int, Handle<Item>> byId;
  utility::AddItemsToDictionary(byId, live, getId);
  return byId;
}

// Null covers two cases: the id was never indexed, or its object has gone since Awake built the
// map.
template <class Item> Item* FindLive(const std::map<int, Handle<Item>>& byId, int id) {
  auto found = byId.find(id);
  return found == byId.end() ? nullptr : found->second.Get();
}

// The weapons' view of this catalogue.
class InventoryWeaponCatalogue : public IWeaponCatalogue {
public:
  Weapon* GetWeaponByID(int id) override { return InventoryManager::GetWeaponByID(id); }
  const WeaponAttachmentData* GetAttachment(int id) override { return InventoryManager::GetAttachment(id); }
  const AmmunitionData* GetAmmoByID(int id) override { return InventoryManager::GetAmmoByID(id); }
  int DefaultAmmunitionID() override { return InventoryManager::DefaultAmmunitionID(); }
  bool IsDefaultAttachment(int id) override { return InventoryManager::IsDefaultAttachment(id); }
  bool IsDefaultAmmo(int id) override { return InventoryManager::IsDefaultAmmo(id); }
};

void InstallWeaponCatalogue() {
  // The adapter holds no tables itself. It asks the static functions on each call, so it may be
  // installed before Create and needs no change when the catalogue is replaced.
  IWeaponCatalogue::InstallCurrent(&ClientContext::Current().Get<InventoryWeaponCatalogue>());
}

}  // namespace

void InventoryManager::Create(InventoryCatalogue catalogue) {
  State().catalogue = std::move(catalogue);
  InstallWeaponCatalogue();
}

bool InventoryManager::Loaded() { return State().catalogue.has_value(); }

const InventoryCatalogue& InventoryManager::Catalogue() {
  // The function returns a reference, so the fallback has to outlive the call; contexts without a
  // catalogue share this one.
  static const InventoryCatalogue empty;
  const InventoryState& state = State();
  return state.catalogue ? *state.catalogue : empty;
}

InventoryManager* InventoryManager::Instance() {
  InventoryState& state = State();
  // A component found this way is remembered for later calls, but its maps stay empty until its
  // Awake has run.
  if (!state.instance) state.instance = FindObjectOfType<InventoryManager>();
  return state.instance.Get();
}

void InventoryManager::Awake() {
  State().instance = this;
  InstallWeaponCatalogue();
  allWeapons_ = MapLive(AllGuns, [](const Handle<Weapon>& weapon) { return weapon->WeaponID(); });
  networkWeapons_ = MapLive(NetworkWeapons, [](const Handle<NetworkWeapon>& model) { return model->WeaponID(); });
}

void InventoryManager::OnDestroy() {
  InventoryState& state = State();
  // If another component has registered since, destroying this one must leave the newer
  // registration in place.
  if (state.instance == this) state.instance = nullptr;
}

const std::map<int, Handle<Weapon>>& InventoryManager::AllWeapons() {
  static const std::map<int, Handle<Weapon>> none;
  const InventoryManager* instance = Instance();
  return instance ? instance->allWeapons_ : none;
}

const std::map<int, Handle<NetworkWeapon>>& InventoryManager::AllNetworkWeapons() {
  static const std::map<int, Handle<NetworkWeapon>> none;
  const InventoryManager* instance = Instance();
  return instance ? instance->networkWeapons_ : none;
}

Weapon* InventoryManager::GetWeaponByID(int id) {
  Weapon* weapon = FindLive(AllWeapons(), id);
  if (!weapon) LogWarning("No weapon template with id " + std::to_string(id));
  return weapon;
}

// Unlike GetWeaponByID, a miss here gives null without a warning.
NetworkWeapon* InventoryManager::GetNetworkWeaponByID(int id) { return FindLive(AllNetworkWeapons(), id); }

}  // namespace brimhold
