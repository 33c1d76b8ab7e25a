/*
 * Turns the scene's list of root transforms into their objects, as a copy in the same order.
 */
#include "platform/engine/scene.h"

#include "platform/engine/game_object.h"

namespace brimhold {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(roots_.size());
  for (Transform* root : roots_) roots.push_back(&root->gameObject());
  return roots;
}

}  // namespace brimhold
