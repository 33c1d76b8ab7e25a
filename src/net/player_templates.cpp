/*
 * Registers one builder under two keys, so player objects of either key start with the same
 * components.
 */
#include "net/player_templates.h"

#include <string>

#include "damage/player_damage_handler.h"
#include "damage/player_stats.h"
#include "match/property_keys.h"
#include "net/network_object_toggle.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"

namespace brimhold {
namespace {

void BuildPlayer(GameObject& root) {
  root.tag = "Player";
  root.AddComponent<PlayerStats>();
  root.AddComponent<damage::PlayerDamageHandler>();
  auto* toggle = root.AddComponent<NetworkObjectToggle>();
  // Parented to the root so that it moves with the player.
  toggle->RemoteRoot = GameObject::Create("RemoteRoot", &root.transform());
}

}  // namespace

// Has to run before a player view arrives, because ScenePrefabPool refuses a template name that is
// not registered.
void RegisterPlayerTemplates() {
  Templates& templates = Templates::Current();
  templates.Register(std::string(PropertyKeys::RGFCustomObjectKey), BuildPlayer);
  templates.Register(std::string(PropertyKeys::MarineCustomObjectKey), BuildPlayer);
}

}  // namespace brimhold
