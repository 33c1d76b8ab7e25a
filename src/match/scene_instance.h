#pragma once

#include "platform/context/client_context.h"
#include "platform/engine/handle.h"
#include "platform/engine/object_registry.h"

namespace brimhold {

// The single instance of a scene component in the current client: the one registered on
// creation, else the first found among the loaded objects (cached). A destroyed instance
// reads as none, so the next scene's component is found again.
template <class T> struct SceneInstance {
  static T* Get() {
    Handle<T>& cached = ClientContext::Current().Get<Slot>().instance;
    if (!cached) cached = FindObjectOfType<T>();
    return cached.Get();
  }
  static void Set(T* instance) { ClientContext::Current().Get<Slot>().instance = instance; }

private:
  struct Slot {
    Handle<T> instance;
  };
};

}  // namespace brimhold
