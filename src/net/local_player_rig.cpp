#include "net/local_player_rig.h"

#include "character/delay_smooth.h"
#include "character/foot_steps.h"
#include "character/gun_bob.h"
#include "character/local_player_look.h"
#include "character/look_sway.h"
#include "character/player_movement.h"
#include "equipment/kits_manager.h"
#include "equipment/local_weapon_rig.h"
#include "equipment/player_weapon_handler.h"
#include "net/network_object_toggle.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/physics/components/character_controller.h"

namespace brimhold {
namespace {

constexpr Vec3 CameraHolderPosition{0, 0.7f, 0};
// Where shots are reported to start: just ahead of the eyes.
constexpr Vec3 WeaponFirePoint{0, 0, 0.5f};
// Where a thrown kit starts: at chest height, clear of the capsule.
constexpr Vec3 KitStart{0, 0.3f, 0.7f};

PlayerMovement* AddMovement(GameObject& rig) {
  GameObject* holder = GameObject::Create("CameraHolder", &rig.transform());
  holder->transform().localPosition = CameraHolderPosition;
  auto* source = rig.AddComponent<AudioSource>();
  rig.AddComponent<FootSteps>()->ConcreteSounds = {{"footstep-concrete"}};
  auto* movement = rig.AddComponent<PlayerMovement>();
  movement->cameraHolder = holder;
  movement->jump = source;
  movement->jumpSound = {"jump"};
  movement->landSound = {"land"};
  return movement;
}

GameObject* Child(const char* name, GameObject& parent, Vec3 localPosition = {}) {
  GameObject* child = GameObject::Create(name, &parent.transform());
  child->transform().localPosition = localPosition;
  return child;
}

// The first-person view under the camera holder: the look that pitches it, the camera
// behind its recoil node, and the weapons on a swaying, bobbing holder.
void AddFirstPersonView(GameObject& rig, PlayerMovement& movement) {
  GameObject& holder = *movement.cameraHolder;
  GameObject* tilt = Child("CameraTilt", holder);
  GameObject* roll = Child("CameraRoll", *tilt);
  tilt->AddComponent<DelaySmooth>()->rotateItems.push_back(roll);
  GameObject* recoil = Child("CameraRecoil", *roll);
  Child("MainCamera", *recoil);
  GameObject* sway = Child("WeaponHolder", holder);
  sway->AddComponent<LookSway>();
  GameObject* bobbing = Child("WeaponBob", *sway);
  auto* bob = bobbing->AddComponent<GunBob>();
  GameObject* weapons = Child("Weapons", *bobbing);
  auto* handler = weapons->AddComponent<PlayerWeaponHandler>();
  handler->source = weapons->AddComponent<AudioSource>();
  handler->firePoint = Child("FirePoint", *weapons, WeaponFirePoint);
  auto* weaponRig = rig.AddComponent<LocalWeaponRig>();
  weaponRig->movement = &movement;
  weaponRig->bob = bob;
  weaponRig->handler = handler;
  weaponRig->cameraRecoil = recoil;
  rig.AddComponent<LocalPlayerLook>()->lookTarget = &holder;
  rig.AddComponent<KitsManager>()->InstancePoint = Child("KitPoint", rig, KitStart);
}

// Enabled again in each new body; the toggle turns them off at death.
template <class T> T* Restart(GameObject& rig, NetworkObjectToggle& toggle) {
  T* part = rig.GetComponentInChildren<T>(true);
  if (!part) return nullptr;
  part->SetEnabled(false);
  part->SetEnabled(true);
  toggle.LocalScripts.push_back(part);
  return part;
}

}  // namespace

PlayerMovement* SetUpLocalMovement(GameObject& body, NetworkObjectToggle& toggle) {
  auto* controller = body.GetComponent<CharacterController>();
  if (!controller) controller = body.AddComponent<CharacterController>();
  GameObject* rig = toggle.AdoptedRig();
  if (!rig) rig = GameObject::Create("Rig", &body.transform());
  auto* movement = rig->GetComponent<PlayerMovement>();
  if (!movement) {
    movement = AddMovement(*rig);
    AddFirstPersonView(*rig, *movement);
  }
  // Enabled again now that the capsule is there: the movement finds it when enabled.
  movement->SetEnabled(false);
  movement->SetEnabled(true);
  toggle.Controller = controller;
  toggle.LocalScripts.push_back(movement);
  Restart<LocalWeaponRig>(*rig, toggle);
  Restart<LocalPlayerLook>(*rig, toggle);
  Restart<KitsManager>(*rig, toggle);
  if (auto* handler = Restart<PlayerWeaponHandler>(*rig, toggle)) handler->Setup();
  return movement;
}

}  // namespace brimhold
