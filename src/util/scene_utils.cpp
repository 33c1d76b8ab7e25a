/*
 * Switches groups of objects on or off and requests the persistent scene for the current client.
 */
#include "util/scene_utils.h"

#include <string>

#include "platform/context/client_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "util/log_utils.h"
#include "util/settings.h"

namespace brimhold::utility {
namespace {

// Held in the client context, so each client keeps its own flag.
struct PersistentSceneRequest {
  bool requested = false;
};

}  // namespace

void SetActive(std::span<GameObject* const> objects, bool enabled) {
  for (GameObject* object : objects)
    if (object) object->SetActive(enabled);
}

void AssertPersistentSceneIsLoaded() {
  auto& request = ClientContext::Current().Get<PersistentSceneRequest>();
  SceneManager& scenes = SceneManager::Current();
  const std::string name(Settings::PersistentScene);
  // The scene manager's checks cover a scene loaded by other means. The flag is not cleared here,
  // so this function does not reload a scene that was unloaded after its request.
  if (request.requested || scenes.IsLoaded(name) || scenes.IsLoading(name)) return;
  Log("Loading scene.");
  request.requested = true;
  scenes.LoadScene(name, LoadSceneMode::Additive);
}

}  // namespace brimhold::utility
