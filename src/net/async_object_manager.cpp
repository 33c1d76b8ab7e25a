/*
 * Queues objects in DestroyObject and takes the oldest in each Update, so a burst of removals
 * doesn't fall into one frame.
 */
#include "net/async_object_manager.h"

#include "match/scene_instance.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"

namespace brimhold {

AsyncObjectManager* AsyncObjectManager::Instance() { return SceneInstance<AsyncObjectManager>::Get(); }

void AsyncObjectManager::Awake() { SceneInstance<AsyncObjectManager>::Set(this); }

void AsyncObjectManager::DestroyObject(GameObject* object) {
  if (!object) return;
  if (AsyncObjectManager* manager = Instance()) {
    manager->objects_.emplace_back(object);
    return;
  }
  LogWarning("no asyncobjectmanager instance");
  Destroy(object);
}

void AsyncObjectManager::Update() {
  if (objects_.empty()) return;
  const Handle<GameObject> next = objects_[index];
  // index is 0, so the entry popped is the one just copied; an entry already destroyed still uses
  // up its frame.
  objects_.pop_front();
  if (next) Destroy(next.Get());
}

}  // namespace brimhold
