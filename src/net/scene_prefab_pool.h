#pragma once

#include <cstdint>
#include <map>

#include "platform/engine/handle.h"
#include "platform/net/net_callbacks.h"

namespace brimhold {

class GameObject;

// Makes the scene object of each networked view from the engine template of the same
// name, linked to the view by a NetObject; a template that is not registered is refused.
// The object's NetworkObjectToggle, if it has one, hears of the instantiation.
class ScenePrefabPool : public NetPrefabPool {
public:
  // The pool of the current client, installed with its network service.
  static void InstallCurrent();
  // The scene object made for that view by the current client's pool, or null.
  static GameObject* ObjectOf(std::int32_t viewId);

  bool Instantiate(NetView& view) override;
  void Destroy(NetView& view) override;

private:
  std::map<std::int32_t, Handle<GameObject>> objects_;
};

}  // namespace brimhold
