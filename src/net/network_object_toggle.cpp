/*
 * Settles by ownership which parts of a freshly made player run, and switches them off at death.
 * OnNetworkInstantiate feeds the instantiation data to the stats and damage handler, attaches the
 * scene's rig on the owner's client, switches the scripts and then fires OnInstantiate. OnDeath
 * turns both script sets off and, for the owner, parks the rig under the game manager.
 */
#include "net/network_object_toggle.h"

#include "damage/player_damage_handler.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/player_stats.h"
#include "match/room_properties.h"
#include "net/player_data.h"
#include "platform/log/log.h"
#include "platform/net/net_view.h"

namespace brimhold {
namespace {

void Enable(const std::vector<Handle<Component>>& scripts, bool enabled) {
  for (const auto& script : scripts)
    if (script) script->SetEnabled(enabled);
}

}  // namespace

void NetworkObjectToggle::Awake() { playerStats_ = GetComponent<PlayerStats>(); }

void NetworkObjectToggle::SetScripts(bool local, bool remote) {
  Enable(LocalScripts, local);
  Enable(NetworkScripts, remote);
  if (Controller) Controller->SetEnabled(local);
}

void NetworkObjectToggle::OnNetworkInstantiate(NetView& view) {
  isMine_ = view.IsMine();
  float health = 0;
  int weapon = 0;
  Team team = Team::None;
  if (!PlayerData::TryGetValues(view.InstantiationData(), health, weapon, team))
    LogWarning("Unable to get instantiation data!", gameObject().name);
  if (PlayerStats* stats = playerStats_.Get()) stats->Register(view.OwnerActor(), isMine_, team);
  if (auto* damage = GetComponent<damage::PlayerDamageHandler>()) damage->OnSpawned(health);
  if (isMine_) {
    if (GameManager* manager = GameManager::Instance()) manager->State = LocalPlayerState::PLAYING;
    RoomProperties* room = RoomProperties::Instance();
    localPlayer_ = room ? room->LocalPlayer : nullptr;
    // Parented before OnInstantiate fires, since its listeners may take the rig through
    // AdoptedRig.
    if (GameObject* rig = localPlayer_.Get()) {
      rig->transform().SetParent(&transform(), false);
      rig->transform().localPosition = {};
      rig->transform().localRotation = Quat::Identity();
      rig->SetActive(true);
    }
    if (RemoteRoot) RemoteRoot->SetActive(false);
  }
  SetScripts(isMine_, !isMine_);
  // Set just around the call, so listeners can read the view while it runs and no pointer to it is
  // kept afterwards.
  instantiating_ = &view;
  OnInstantiate.Invoke();
  instantiating_ = nullptr;
  EventHandler::OnPlayerSpawnEvent(view.OwnerActor());
}

void NetworkObjectToggle::OnDeath() {
  GameManager* manager = GameManager::Instance();
  if (!manager) return;
  SetScripts(false, false);
  if (RemoteRoot) RemoteRoot->SetActive(true);
  if (!isMine_) return;
  gameObject().SetActive(false);
  // The rig is moved out of the dead body, so it isn't tied to that body's lifetime and the next
  // one can adopt it.
  if (GameObject* rig = localPlayer_.Get()) {
    rig->transform().SetParent(&manager->transform(), false);
    rig->SetActive(false);
  }
}

}  // namespace brimhold
