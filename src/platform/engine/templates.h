#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

class GameObject;
class Transform;
class World;

// Object templates of one client, by name: a builder fills a fresh root object with
// children and components. Only registered names instantiate; any other is refused with a
// log line and answered with nullptr.
class Templates {
public:
  using TemplateBuilder = std::function<void(GameObject& root)>;

  static Templates& Current();
  explicit Templates(World& world) : world_(world) {}

  // Registering a name again replaces its builder.
  void Register(std::string name, TemplateBuilder builder);
  bool IsRegistered(std::string_view name) const;

  // The root is named after the template with "(Clone)" appended and wakes once built.
  GameObject* Instantiate(std::string_view name, Vec3 position, Quat rotation);
  // Under the parent, keeping the pose the builder gave it as local pose.
  GameObject* Instantiate(std::string_view name, Transform* parent);

private:
  GameObject* Build(std::string_view name, Transform* parent, const Vec3* position, const Quat* rotation);

  World& world_;
  std::map<std::string, TemplateBuilder, std::less<>> builders_;
};

// The current client's templates.
GameObject* Instantiate(std::string_view name, Vec3 position, Quat rotation);
GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);

}  // namespace brimhold
