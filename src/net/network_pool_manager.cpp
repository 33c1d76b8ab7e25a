/*
 * Hands out pooled objects by template id and takes them back by searching each pool's created
 * objects for the pointer.
 */
#include "net/network_pool_manager.h"

#include <string>

#include "match/scene_instance.h"
#include "platform/log/log.h"
#include "util/components/simple_pool.h"

namespace brimhold {

NetworkPoolManager* NetworkPoolManager::Instance() { return SceneInstance<NetworkPoolManager>::Get(); }

void NetworkPoolManager::Awake() { SceneInstance<NetworkPoolManager>::Set(this); }

GameObject* NetworkPoolManager::Instantiate(std::string_view templateId, Vec3 position, Quat rotation) {
  // Empty handles are skipped, and of two pools with the same id only the earlier is used.
  for (const auto& pool : Pools)
    if (pool && pool->ID == templateId) return pool->Create(position, rotation);
  LogError("No pool for template \"" + std::string(templateId) + "\"");
  return nullptr;
}

void NetworkPoolManager::Destroy(GameObject* object) {
  for (const auto& pool : Pools) {
    if (!pool) continue;
    for (const auto& created : pool->CreatedObjects)
      if (created == object) {
        // Returning at once keeps the loop from going on over a list that Remove may change.
        pool->Remove(object);
        return;
      }
  }
  LogWarning("Object to return was made by no pool");
}

}  // namespace brimhold
