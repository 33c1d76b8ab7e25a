/*
 * Connects the profile and the inventory through installed callbacks, so that each can query the
 * other, and saves the profile on pause and on destruction.
 */
#include "scenes/profile_services.h"

#include "equipment/inventory_manager.h"
#include "match/event_handler.h"
#include "platform/context/client_context.h"
#include "profile/player_save_handler.h"
#include "rules/weapon_data.h"
#include "weapons/catalogue_queries.h"

namespace brimhold {
namespace {

class InventoryProfileCatalogue final : public IProfileCatalogue {
public:
  // An unknown id gives nullopt, which keeps it apart from a weapon that costs 0.
  std::optional<int> WeaponCost(int id) override {
    const WeaponData* weapon = InventoryManager::GetWeaponDataByID(id);
    return weapon ? std::optional<int>(weapon->Cost()) : std::nullopt;
  }
  bool IsDefaultWeapon(int id) override { return InventoryManager::IsDefaultWeapon(id); }
  bool IsDefaultAttachment(int id) override { return InventoryManager::IsDefaultAttachment(id); }
  bool IsDefaultAmmo(int id) override { return InventoryManager::IsDefaultAmmo(id); }
};

}  // namespace

void InstallProfileServices() {
  // The catalogue lives in the client context and only its address is passed on, so it must stay
  // there while installed.
  IProfileCatalogue::InstallCurrent(&ClientContext::Current().Get<InventoryProfileCatalogue>());
  InstallBoughtItemQuery([](PurchaseType type, int id) { return PlayerSaveHandler::BoughtItem(type, id); });
}

void ProfileSaveTriggers::OnEnable() {
  pauseListener_ =
      EventHandler::OnPauseToggle().Add([](bool paused) { PlayerSaveHandler::OnApplicationPause(paused); });
}

// Ends the pause subscription made in OnEnable; the save in OnDestroy does not depend on it.
void ProfileSaveTriggers::OnDisable() { pauseListener_.Reset(); }

void ProfileSaveTriggers::OnDestroy() { PlayerSaveHandler::Save(); }

}  // namespace brimhold
