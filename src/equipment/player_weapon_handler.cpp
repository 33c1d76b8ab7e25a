/*
 * Keeps the local player's loadout as a list of entries and the weapon objects made for them as a
 * separate list, joined by weapon id. Setup and SetLoadoutWeapons replace both; Update and
 * PickupWeapon start the timed Switch task instead. Either way TakeEntry does the drawing: it
 * reuses or makes the object, records it as equipped and announces it. An object stays hidden, not
 * destroyed, between draws, and DropWeapons ends them all.
 */
#include "equipment/player_weapon_handler.h"

#include "equipment/weapon_templates.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/scene_instance.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/engine/templates.h"
#include "platform/log/log.h"
#include "weapons/local_weapon_player.h"
#include "weapons/weapon.h"
#include "weapons/weapon_input.h"

namespace brimhold {

PlayerWeaponHandler* PlayerWeaponHandler::Instance() { return SceneInstance<PlayerWeaponHandler>::Get(); }

void PlayerWeaponHandler::Awake() {
  SceneInstance<PlayerWeaponHandler>::Set(this);
  loadoutWeapons_.clear();
  instantiatedWeapons_.clear();
  isSetup_ = false;
}

Weapon* PlayerWeaponHandler::EquippedWeapon() const {
  if (Weapon* weapon = equippedWeapon_.Get()) return weapon;
  if (equippedIndex_ < 0 || equippedIndex_ >= static_cast<int>(loadoutWeapons_.size())) return nullptr;
  return CreatedFor(loadoutWeapons_[equippedIndex_].weaponID);
}

void PlayerWeaponHandler::Setup() {
  DropWeapons();
  loadoutWeapons_.clear();
  GameManager* manager = GameManager::Instance();
  const std::vector<WeaponLoadout> loadout = manager ? manager->GetWeaponLoadout() : std::vector<WeaponLoadout>{};
  SetLoadoutWeapons(&loadout, true);
}

void PlayerWeaponHandler::SetLoadoutWeapons(const std::vector<WeaponLoadout>* loadout, bool takeFirst) {
  if (!loadout) {
    LogError("Null loadout.");
    return;
  }
  // The whole list is checked before anything is dropped, so a bad entry at the end still leaves
  // the current weapons untouched.
  for (const WeaponLoadout& entry : *loadout)
    if (!entry.GetWeapon()) {
      LogError("Corrupt weapon loadout");
      return;
    }
  DropWeapons();
  nextToEquip_ = 0;
  loadoutWeapons_ = *loadout;
  if (!takeFirst) return;
  isSetup_ = false;
  canSwitch_ = false;
  // The first draw skips the switch time. An empty loadout draws nothing but still counts as set
  // up.
  if (!loadoutWeapons_.empty()) TakeEntry(0);
  nextToEquip_ = 0;
  isSetup_ = true;
  canSwitch_ = true;
}

void PlayerWeaponHandler::PickupWeapon(const WeaponLoadout& weapon) {
  AddLoadoutWeapon(weapon);
  // A switch still waiting is ended first; otherwise it would wake later and draw its own choice
  // over the picked-up weapon. A newly added entry stands at the front, hence index 0.
  StopAllTasks();
  StartTask(Switch(0));
}

void PlayerWeaponHandler::AddLoadoutWeapon(const WeaponLoadout& loadout) {
  for (const WeaponLoadout& entry : loadoutWeapons_)
    if (entry.weaponID == loadout.weaponID) {
      const Weapon* weapon = loadout.GetWeapon();
      LogWarning("Tried to add already added weapon: " +
                 (weapon ? weapon->WeaponName() : std::to_string(loadout.weaponID)));
      return;
    }
  loadoutWeapons_.insert(loadoutWeapons_.begin(), loadout);
}

void PlayerWeaponHandler::Update() {
  if (!IWeaponInput::Current().GetButtonDown(InputAction::SwitchWeapon) || loadoutWeapons_.empty()) return;
  // The choice advances even while a switch is running. With three entries and entry 0 drawn, two
  // presses within the switch time give 1, then 2; the one running task then draws entry 2.
  nextToEquip_ = (nextToEquip_ + 1) % static_cast<int>(loadoutWeapons_.size());
  if (isSetup_ && canSwitch_) StartTask(Switch(-1));
}

Task PlayerWeaponHandler::Switch(int specific) {
  canSwitch_ = false;
  headSwitch = true;
  if (Weapon* weapon = equippedWeapon_.Get()) weapon->DisableWeapon();
  co_await WaitForSeconds(switchTime);
  // Read after the wait, so that presses made meanwhile count; -1 asks for the cycled choice.
  const int index = specific == -1 ? nextToEquip_ : specific;
  if (Weapon* weapon = equippedWeapon_.Get()) weapon->gameObject().SetActive(false);
  canSwitch_ = true;
  // The loadout may have been replaced during the wait, so the index is checked against its
  // present size.
  if (index >= 0 && index < static_cast<int>(loadoutWeapons_.size())) TakeEntry(index);
  headSwitch = false;
}

void PlayerWeaponHandler::TakeEntry(int index) {
  const WeaponLoadout& entry = loadoutWeapons_[index];
  Weapon* weapon = CreatedFor(entry.weaponID);
  // Only a new object goes through Setup; one drawn before returns with the state it was hidden
  // with.
  if (!weapon) weapon = MakeWeapon(entry);
  if (!weapon) return;
  weapon->gameObject().SetActive(true);
  if (AudioSource* audio = source.Get()) audio->PlayOneShot({switchSound});
  equippedIndex_ = index;
  equippedWeapon_ = weapon;
  if (ILocalWeaponPlayer* player = ILocalWeaponPlayer::Current()) player->SwitchWeapon(weapon->WeaponID());
  // Raised last, so a listener that asks this handler already gets the new weapon.
  EventHandler::OnWeaponDrawEvent(*weapon);
}

Weapon* PlayerWeaponHandler::MakeWeapon(const WeaponLoadout& entry) {
  GameObject* object = Instantiate(WeaponTemplateName(entry.weaponID), &transform());
  auto* weapon = object ? object->GetComponent<Weapon>() : nullptr;
  if (!weapon) {
    LogError("No weapon template for weapon " + std::to_string(entry.weaponID));
    if (object) Destroy(object);
    return nullptr;
  }
  weapon->Setup(entry);
  instantiatedWeapons_.emplace_back(weapon);
  return weapon;
}

Weapon* PlayerWeaponHandler::CreatedFor(int weaponId) const {
  for (const Handle<Weapon>& weapon : instantiatedWeapons_)
    if (weapon && weapon->WeaponID() == weaponId) return weapon.Get();
  return nullptr;
}

void PlayerWeaponHandler::DropWeapons() {
  // Put away now; the objects go at the end of the frame.
  for (const Handle<Weapon>& weapon : instantiatedWeapons_)
    if (weapon) {
      weapon->gameObject().SetActive(false);
      Destroy(&weapon->gameObject());
    }
  // The dropped objects exist until the frame ends. Forgetting them here keeps CreatedFor from
  // handing one out when a new loadout with the same weapon id is drawn in that frame.
  instantiatedWeapons_.clear();
  equippedWeapon_ = nullptr;
}

void PlayerWeaponHandler::OnDisable() {
  DropWeapons();
  nextToEquip_ = 0;
  isSetup_ = false;
  canSwitch_ = true;
}

}  // namespace brimhold
