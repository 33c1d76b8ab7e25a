/*
 * Changes scenes in a fixed order: check the name, fade, stop the message queue, load. The queue
 * then stays stopped until EnableMessages is called.
 */
#include "match/load_manager.h"

#include "match/match_scene_names.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/network_service.h"
#include "util/utility_ui.h"

namespace brimhold {

void LoadManager::LoadNext(const std::string& nextScene) {
  if (!AcceptRoomScene(nextScene)) return;
  // Captured by value, so the callback does not depend on the caller's string.
  UtilityUI::FadeToLoading([nextScene] { LoadScene(nextScene); });
}

void LoadManager::LoadScene(const std::string& nextScene) {
  NetworkService::Instance().SetMessageQueueRunning(false);
  SceneManager::Current().LoadScene(nextScene);
}

void LoadManager::EnableMessages() { NetworkService::Instance().SetMessageQueueRunning(true); }

}  // namespace brimhold
