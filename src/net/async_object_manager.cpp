/*
 * Queues objects and destroys at most one per frame, oldest first, so a burst of requests is
 * spread out.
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
    manager->m_Objects.emplace_back(object);
    return;
  }
  LogWarning("no asyncobjectmanager instance");
  Destroy(object);
}

void AsyncObjectManager::Update() {
  if (m_Objects.empty()) return;
  // Copied, because pop_front destroys the queue's own handle. An object already gone still uses
  // up this frame's turn.
  const Handle<GameObject> next = m_Objects[index];
  m_Objects.pop_front();
  if (next) Destroy(next.Get());
}

}  // namespace brimhold
