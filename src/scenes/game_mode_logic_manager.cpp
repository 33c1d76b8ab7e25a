/*
 * Subscribes to match events while its components are enabled: a mode update sets listed content
 * active or inactive, and the end of spectating brings up the deploy menu and the room camera.
 */
#include "scenes/game_mode_logic_manager.h"

#include <algorithm>

#include "match/event_handler.h"
#include "match/room_properties.h"
#include "shop/deploy_menu.h"

namespace brimhold {

void GameModeLogicManager::ApplyMode(GameMode mode) {
  // An entry whose object is gone is skipped; one listing only CTF goes inactive under another
  // mode.
  for (const GameModeObject& entry : modeObjects)
    if (entry.Objects) entry.Objects->SetActive(std::ranges::find(entry.ActiveModes, mode) != entry.ActiveModes.end());
}

void GameModeLogicManager::OnEnable() {
  listener_ = EventHandler::OnGameModeUpdate().Add([this](GameMode mode) { ApplyMode(mode); });
}

void GameModeLogicManager::OnDisable() { listener_.Reset(); }

void RespawnGameModeBase::OnEnable() {
  listener_ = EventHandler::OnSpectatingEnd().Add([] {
    if (DeployMenu* menu = DeployMenu::Instance()) menu->Show();
    if (RoomProperties* room = RoomProperties::Instance()) room->ToggleRoomCamera(true);
  });
}

void RespawnGameModeBase::OnDisable() { listener_.Reset(); }

}  // namespace brimhold
