/*
 * Hands out pooled objects and takes them back, with one SimplePool per template name in the
 * client context. SpawnPooled finds or makes the pool; ReturnToPool has only the object and must
 * first work out which pool made it.
 */
#include "weapons/projectile_pools.h"

#include <map>
#include <string>

#include "platform/context/client_context.h"
#include "platform/engine/game_object.h"
#include "util/components/simple_pool.h"

namespace brimhold {
namespace {

struct ProjectilePools {
  // The transparent std::less<> lets find take a string_view without building a string.
  std::map<std::string, Handle<SimplePool>, std::less<>> byTemplate;
};

SimplePool& PoolFor(std::string_view templateName) {
  auto& pools = ClientContext::Current().Get<ProjectilePools>().byTemplate;
  auto found = pools.find(templateName);
  // A handle whose pool was destroyed with its scene tests false, and the entry is then
  // overwritten with a new pool below.
  if (found != pools.end() && found->second) return *found->second;
  GameObject* holder = GameObject::Create("Pool " + std::string(templateName));
  auto* pool = holder->AddComponent<SimplePool>();
  pool->ID = std::string(templateName);
  pool->SourceObject = std::string(templateName);
  pools[std::string(templateName)] = pool;
  return *pool;
}

// Bullets stay under their pool; bullet holes are moved onto what they hit.
SimplePool* MakerOf(GameObject& object) {
  if (Transform* parent = object.transform().parent())
    if (auto* pool = parent->gameObject().GetComponent<SimplePool>()) return pool;
  // Slower fallback for objects moved to another parent: it searches the created objects of the
  // pools that still exist.
  for (const auto& [name, pool] : ClientContext::Current().Get<ProjectilePools>().byTemplate)
    if (pool)
      for (const Handle<GameObject>& made : pool->CreatedObjects)
        if (made == &object) return pool.Get();
  return nullptr;
}

}  // namespace

GameObject* SpawnPooled(std::string_view templateName, Vec3 position, Quat rotation) {
  return PoolFor(templateName).Create(position, rotation);
}

void ReturnToPool(GameObject& object) {
  if (SimplePool* pool = MakerOf(object))
    pool->Remove(&object);
  else
    object.SetActive(false);
}

}  // namespace brimhold
