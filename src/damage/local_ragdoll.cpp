/*
 * Does nothing until a game manager exists and allows the respawn; then the player goes first and
 * this object last.
 */
#include "damage/local_ragdoll.h"

#include "match/event_handler.h"
#include "match/game_manager.h"
#include "platform/engine/object_registry.h"

namespace brimhold {

void LocalRagdoll::Update() {
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->CanRespawn()) return;
  manager->DestroyPlayer();
  EventHandler::OnSpectatingEndEvent();
  Destroy(&gameObject());
}

}  // namespace brimhold
