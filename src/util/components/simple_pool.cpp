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
  // A new clone wakes where the pool stands: it is put away first, so that what it puts
  // into the world (a rigid body) starts at the given place.
  if (!chosen && (chosen = MakeClone())) chosen->SetActive(false);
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
  if (clone) CreatedObjects.Add(Handle<GameObject>(clone));
  return clone;
}

void SimplePool::DropDestroyed() {
  for (int i = CreatedObjects.Count() - 1; i >= 0; --i) {
    const Handle<GameObject>& clone = CreatedObjects[i];
    if (!clone || clone->IsBeingDestroyed()) CreatedObjects.RemoveAt(i);
  }
}

}  // namespace brimhold
