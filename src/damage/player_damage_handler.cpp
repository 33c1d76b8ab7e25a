#include "damage/player_damage_handler.h"

#include "damage/death_teardown.h"
#include "damage/local_ragdoll.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/net_object.h"
#include "match/player_extensions.h"
#include "match/property_keys.h"
#include "platform/net/network_service.h"

namespace brimhold::damage {

void PlayerDamageHandler::Suicide() {
  GameManager* manager = GameManager::Instance();
  const NetObject* link = GetComponent<NetObject>();
  if (dead_ || !manager || !manager->IsAlive() || !link || !link->IsMine()) return;
  dead_ = true;
  const int self = link->OwnerActor();
  manager->State = LocalPlayerState::DEAD;
  NetworkService& net = NetworkService::Instance();
  PlayerExtensions::ProgressIntegerProperty(net.LocalPlayer(), PropertyKeys::DeathsKey);
  if (auto* teardown = GetComponent<IDeathTeardown>()) teardown->OnDeath();
  GameObject::Create("LocalRagdoll")->AddComponent<LocalRagdoll>();
  EventHandler::OnLocalPlayerDeathEvent(self);
  manager->OnPlayerDeath(self, self, false, -1);
  EventHandler::OnPlayerDeathEvent(self);
}

}  // namespace brimhold::damage
