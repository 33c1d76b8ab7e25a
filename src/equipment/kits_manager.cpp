/*
 * Counts the local player's kits, refills them on each enable, and hands a throw to
 * ItemInstantiator when the button is released.
 */
#include "equipment/kits_manager.h"

#include "equipment/class_items.h"
#include "equipment/item_instantiator.h"
#include "platform/engine/game_object.h"
#include "weapons/weapon_input.h"

namespace brimhold {

KitType KitsManager::GetKitType() {
  switch (ClassItems::CurrentClass()) {
    case WeaponClass::Engineer:
    case WeaponClass::Support:
      return KitType::Medic;
    case WeaponClass::Assault:
    case WeaponClass::Recon:
      break;
  }
  return KitType::Ammo;
}

void KitsManager::OnEnable() {
  kitsLeft = startingKits;
  kitIcon_ = GetKitType() == KitType::Medic ? MedkitIcon : AmmoIcon;
  UpdateText();
}

void KitsManager::UpdateText() { kitText_ = "x" + std::to_string(kitsLeft); }

void KitsManager::Update() {
  if (IWeaponInput::Current().GetButtonUp(InputAction::DeployKit) && kitsLeft > 0) DeployKit();
}

void KitsManager::DeployKit(KitType type) {
  // Checked again because callers can reach this without going through Update.
  if (kitsLeft <= 0) return;
  ItemInstantiator* items = ItemInstantiator::Instance();
  if (!items) return;
  // Spent only once an instantiator is found, so a missing one costs no kit.
  --kitsLeft;
  const Transform& start = InstancePoint ? InstancePoint->transform() : transform();
  // The direction comes from this component's transform, even when InstancePoint gives the
  // position.
  items->DeployItem(start.position(), transform().forward() * DeployForce, type);
  UpdateText();
}

}  // namespace brimhold
