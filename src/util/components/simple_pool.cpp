#include "util/components/simple_pool.h"

#include "platform/engine/templates.h"

namespace brimhold {

void SimplePool::Awake() {
  for (int i = 0; i < StartCount; ++i)
    if (GameObject* clone = MakeClone()) clone->SetActive(false);
}

GameObject* SimplePool::Create(Vec3 position, Quat rotation) {
  DropDestroyed();
  GameObject* chosen = nullptr;
  for (const Handle<GameObject>& clone : CreatedObjects)
    if (!clone->activeSelf()) {
      chosen = clone.Get();
      break;
    }
  if (!chosen) chosen = MakeClone();
  if (!chosen) return nullptr;
  chosen->transform().SetPositionAndRotation(position, rotation);
  chosen->SetActive(true);
  return chosen;
}

void SimplePool::Remove(GameObject* object) {
  for (const Handle<GameObject>& clone : CreatedObjects)
    if (clone && clone == object) {
      object->SetActive(false);
      return;
    }
}

GameObject* SimplePool::MakeClone() {
  GameObject* clone = Instantiate(SourceObject, &transform());
  if (clone) CreatedObjects.emplace_back(clone);
  return clone;
}

void SimplePool::DropDestroyed() {
  std::erase_if(CreatedObjects, [](const Handle<GameObject>& clone) {
    return !clone || clone->IsBeingDestroyed();
  });
}

}  // namespace brimhold
