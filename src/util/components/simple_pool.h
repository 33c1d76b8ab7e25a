#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "util/small_list.h"

namespace brimhold {

// A pool of clones of one template, kept as children of the pool's object. Clones are
// deactivated when returned and reused; the pool never destroys them. A clone destroyed
// elsewhere is dropped from the pool rather than handed out again.
class SimplePool : public Component {
public:
  std::string ID;
  std::string SourceObject;  // template name
  int StartCount = 0;
  SmallList<Handle<GameObject>> CreatedObjects;

  // The first inactive clone (a new one when none is free), placed and then activated;
  // nullptr when the template cannot be instantiated.
  GameObject* Create(Vec3 position, Quat rotation);
  // Deactivates the object if it is one of this pool's clones.
  void Remove(GameObject* object);

protected:
  void Awake() override;

private:
  GameObject* MakeClone();
  void DropDestroyed();
};

}  // namespace brimhold
