/*
 * Changes match scenes with the room's message queue paused from just before the load until
 * EnableMessages runs.
 */
#include "match/load_manager.h"

#include "match/match_scene_names.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/net_streams.h"
#include "util/utility_ui.h"

namespace brimhold {

void LoadManager::LoadNext(const std::string& nextScene) {
  if (!AcceptRoomScene(nextScene)) return;
  // The name is captured by value, so the callback does not depend on the caller's string.
  UtilityUI::FadeToLoading([nextScene] { LoadScene(nextScene); });
}

void LoadManager::LoadScene(const std::string& nextScene) {
  NetStreams::Current().SetMessageQueueRunning(false);
  SceneManager::Current().LoadScene(nextScene);
}

void LoadManager::EnableMessages() { NetStreams::Current().SetMessageQueueRunning(true); }

}  // namespace brimhold
