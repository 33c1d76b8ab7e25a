#pragma once

#include <string>
#include <vector>

namespace brimhold {

class GameObject;
class Transform;

// A loaded scene: its name and its root objects in sibling order. Unloading frees it.
class Scene {
public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  std::size_t rootCount() const { return roots_.size(); }
  std::vector<GameObject*> GetRootGameObjects() const;

private:
  friend class SceneManager;
  friend class ObjectRegistry;
  friend class Transform;

  std::string name_;
  std::vector<Transform*> roots_;
};

}  // namespace brimhold
