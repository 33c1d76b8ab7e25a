/*
 * Creates and destroys the scene objects behind network views, and keeps a map from view id to
 * object in the client context. ObjectOf answers from that map, so it finds an object only between
 * Instantiate and Destroy.
 */
#include "net/scene_prefab_pool.h"

#include "match/net_object.h"
#include "net/network_object_toggle.h"
#include "platform/context/client_context.h"
#include "platform/engine/object_registry.h"
#include "platform/engine/templates.h"
#include "platform/net/net_messaging.h"

namespace brimhold {

void ScenePrefabPool::InstallCurrent() {
  NetMessaging::Current().SetPrefabPool(&ClientContext::Current().Get<ScenePrefabPool>());
}

GameObject* ScenePrefabPool::ObjectOf(std::int32_t viewId) {
  const auto& objects = ClientContext::Current().Get<ScenePrefabPool>().objects_;
  const auto found = objects.find(viewId);
  return found == objects.end() ? nullptr : found->second.Get();
}

bool ScenePrefabPool::Instantiate(NetView& view) {
  Templates& templates = Templates::Current();
  if (!templates.IsRegistered(view.TemplateName())) return false;
  GameObject* object = templates.Instantiate(view.TemplateName(), view.Position(), view.Rotation());
  if (!object) return false;
  object->AddComponent<NetObject>(view.ViewId());
  // Entered before the toggle is told, so that ObjectOf already finds the object during that call.
  objects_[view.ViewId()] = object;
  if (auto* toggle = object->GetComponent<NetworkObjectToggle>()) toggle->OnNetworkInstantiate(view);
  return true;
}

void ScenePrefabPool::Destroy(NetView& view) {
  const auto found = objects_.find(view.ViewId());
  if (found == objects_.end()) return;
  // The object may be gone already, yet its entry is still erased. The namespace is spelled out
  // because the member Destroy hides the free function.
  if (GameObject* object = found->second.Get()) brimhold::Destroy(object);
  objects_.erase(found);
}

}  // namespace brimhold
