/*
 * Chooses which weapon model a player's body shows and keeps the spawned ones for reuse.
 * UpdateWeapons asks FindOrSpawnModel for the weapon's own model, which also hides the others, and
 * falls back to a default gun or grenade model when there is none.
 */
#include "equipment/inventory_manager.h"
#include "equipment/weapon_templates.h"
#include "net/network_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"

namespace brimhold {

// The model of the weapon among those spawned so far (every other one is put away), or a
// new one from the weapon's remote model template; null when it has none.
NetworkWeapon* NetworkPlayer::FindOrSpawnModel(int weaponId) {
  NetworkWeapon* chosen = nullptr;
  // Does not stop at a match, because the remaining models still have to be hidden.
  for (const Handle<NetworkWeapon>& model : instantiatedWeapons_) {
    NetworkWeapon* shown = model.Get();
    if (!shown) continue;
    if (shown->WeaponID() == weaponId)
      chosen = shown;
    else
      shown->gameObject().SetActive(false);
  }
  if (chosen) return chosen;
  const std::string templateName = NetworkWeaponTemplateName(weaponId);
  if (!Templates::Current().IsRegistered(templateName)) return nullptr;
  GameObject* parent = remoteGunParent.Get();
  GameObject* spawned = Instantiate(templateName, parent ? &parent->transform() : &transform());
  NetworkWeapon* model = spawned ? spawned->GetComponent<NetworkWeapon>() : nullptr;
  // Remembered so that switching back to this weapon reuses the model instead of spawning another.
  if (model) instantiatedWeapons_.Add(model);
  return model;
}

bool NetworkPlayer::UpdateWeapons(int newWeapon) {
  if (newWeapon == NoWeaponID) return false;
  const WeaponData* definition = InventoryManager::GetWeaponDataByID(newWeapon);
  const WeaponType type = InventoryManager::GetWeaponTypeByID(newWeapon).value_or(WeaponType::Gun);
  NetworkWeapon* model = FindOrSpawnModel(newWeapon);
  // Both defaults are hidden before the choice, since one may be left showing from the previous
  // weapon; the chosen one is switched on again below.
  for (NetworkWeapon* fallback : {DefaultWeapon.Get(), DefaultGrenade.Get()})
    if (fallback) fallback->gameObject().SetActive(false);
  if (!model) model = HeldAs(type) == WeaponType::Gun ? DefaultWeapon.Get() : DefaultGrenade.Get();
  equippedWeaponType_ = type;
  currentWeaponModel_ = model;
  // Still true: the weapon change was accepted and its type recorded, though nothing can be shown.
  if (!model) return true;
  model->UpdateWeapon(definition);
  model->gameObject().SetActive(true);
  return true;
}

void NetworkPlayer::SetWeaponRagdolled(bool ragdolled) {
  if (NetworkWeapon* model = CurrentWeapon()) model->SetRagdolled(ragdolled);
}

}  // namespace brimhold
