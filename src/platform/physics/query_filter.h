#pragma once

// Private to the physics service: which objects a query looks at.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <vector>

#include "platform/physics/collision_layers.h"
#include "platform/physics/physics_results.h"
#include "platform/physics/world_impl.h"

namespace brimhold::physics_detail {

struct QueryFilter {
  LayerMask mask = LayerMask::Everything();
  QueryTriggers triggers = QueryTriggers::Ignore;
  std::vector<const btCollisionObject*> ignored;

  bool Accepts(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ColliderEntry* entry = PhysicsWorld::Impl::EntryOf(object);
    if (!entry || !mask.Contains(entry->layer)) return false;
    if (entry->isTrigger && triggers == QueryTriggers::Ignore) return false;
    return std::find(ignored.begin(), ignored.end(), object) == ignored.end();
  }
};

// The longest ray or sweep: keeps Bullet's segment maths finite for "no limit".
inline constexpr float MaxQueryDistance = 100000.0f;

}  // namespace brimhold::physics_detail
