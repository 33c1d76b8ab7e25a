#include "net/local_player_rig.h"

#include "character/foot_steps.h"
#include "character/player_movement.h"
#include "net/network_object_toggle.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/physics/components/character_controller.h"

namespace brimhold {
namespace {

constexpr Vec3 CameraHolderPosition{0, 0.7f, 0};

PlayerMovement* AddMovement(GameObject& rig) {
  GameObject* holder = GameObject::Create("CameraHolder", &rig.transform());
  holder->transform().localPosition = CameraHolderPosition;
  auto* source = rig.AddComponent<AudioSource>();
  rig.AddComponent<FootSteps>()->m_concreteSounds = {{"footstep-concrete"}};
  auto* movement = rig.AddComponent<PlayerMovement>();
  movement->cameraHolder = holder;
  movement->jump = source;
  movement->jumpSound = {"jump"};
  movement->landSound = {"land"};
  return movement;
}

}  // namespace

PlayerMovement* SetUpLocalMovement(GameObject& body, NetworkObjectToggle& toggle) {
  auto* controller = body.GetComponent<CharacterController>();
  if (!controller) controller = body.AddComponent<CharacterController>();
  GameObject* rig = toggle.AdoptedRig();
  if (!rig) rig = GameObject::Create("Rig", &body.transform());
  auto* movement = rig->GetComponent<PlayerMovement>();
  if (!movement) movement = AddMovement(*rig);
  // Enabled again now that the capsule is there: the movement finds it when enabled.
  movement->SetEnabled(false);
  movement->SetEnabled(true);
  toggle.Controller = controller;
  toggle.LocalScripts.push_back(movement);
  return movement;
}

}  // namespace brimhold
