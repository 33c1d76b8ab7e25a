#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

class SimplePool;

// Pools of reusable objects keyed by template id, shaped like the network service's
// instantiation pool.
class NetworkPoolManager : public Component {
public:
  static NetworkPoolManager* Instance();

  std::vector<Handle<SimplePool>> Pools;  // authored

  // From the first pool with that id; null (logged) when no pool has it.
  GameObject* Instantiate(std::string_view templateId, Vec3 position, Quat rotation);
  // Back to the pool that made it; an object no pool made is logged and left alone.
  void Destroy(GameObject* object);

protected:
  void Awake() override;
};

}  // namespace brimhold
