/*
 * Registers the builder for networked players and the ragdoll template. BuildPlayer assembles the
 * root first, then the remote root with its weapon parent, fallback models and look target, and
 * leaves the hit boxes to AddPlayerBody.
 */
#include "scenes/player_templates.h"

#include <string>

#include "damage/player_damage_handler.h"
#include "match/player_stats.h"
#include "match/property_keys.h"
#include "net/network_object_toggle.h"
#include "net/network_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "scenes/player_body.h"
#include "scenes/scene_presentation.h"

namespace brimhold {
namespace {

// A fallback weapon model of the remote body, shown while the held weapon has no model.
Handle<NetworkWeapon> AddDefaultModel(const char* name, GameObject& parent) {
  GameObject* model = GameObject::Create(name, &parent.transform());
  model->SetActive(false);
  return model->AddComponent<NetworkWeapon>();
}

void BuildPlayer(GameObject& root) {
  root.tag = "Player";
  root.AddComponent<PlayerStats>();
  // Must come before AddPlayerBody, which looks this handler up on the root to connect the hit
  // boxes and the ragdoll.
  root.AddComponent<damage::PlayerDamageHandler>();
  auto* toggle = root.AddComponent<NetworkObjectToggle>();
  GameObject* remoteRoot = GameObject::Create("RemoteRoot", &root.transform());
  toggle->RemoteRoot = remoteRoot;
  GameObject* gunParent = GameObject::Create("RemoteGunParent", &remoteRoot->transform());
  auto* player = root.AddComponent<NetworkPlayer>();
  player->remoteGunParent = gunParent;
  player->DefaultWeapon = AddDefaultModel("DefaultWeapon", *gunParent);
  player->DefaultGrenade = AddDefaultModel("DefaultGrenade", *gunParent);
  player->LookTarget = GameObject::Create("LookTarget", &remoteRoot->transform());
  const auto& present = ScenePresentation::Current().AddToPlayer;
  // Without a presentation callback both script handles stay empty, and the hit boxes are built
  // all the same.
  AddPlayerBody(root, *remoteRoot, present ? present(*remoteRoot) : BodyScripts{});
}

}  // namespace

void RegisterPlayerTemplates() {
  Templates& templates = Templates::Current();
  // Both sides share one builder, so the two templates differ only in the key they are registered
  // under.
  templates.Register(std::string(PropertyKeys::RGFCustomObjectKey), BuildPlayer);
  templates.Register(std::string(PropertyKeys::MarineCustomObjectKey), BuildPlayer);
  RegisterRagdollTemplate();
}

}  // namespace brimhold
