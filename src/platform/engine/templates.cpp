/*
 * Creates objects by running the builder registered under a name. Both Instantiate methods go
 * through Build, which opens a build on the world's objects, creates the root, lets the builder
 * fill it, places it and closes the build; the free functions use the current world's templates.
 */
#include "platform/engine/templates.h"

#include "platform/engine/world.h"
#include "platform/log/guarded_call.h"

namespace brimhold {

Templates& Templates::Current() { return World::Current().templates; }

void Templates::Register(std::string name, TemplateBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool Templates::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

GameObject* Templates::Instantiate(std::string_view name, Vec3 position, Quat rotation) {
  return Build(name, nullptr, &position, &rotation);
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
  return Build(name, parent, nullptr, nullptr);
}

GameObject* Templates::Build(std::string_view name, Transform* parent, const Vec3* position, const Quat* rotation) {
  const auto builder = builders_.find(name);
  if (builder == builders_.end()) {
    LogError("Template '" + std::string(name) + "' couldn't be instantiated because it is not registered.");
    return nullptr;
  }
  world_.objects.BeginBuild();
  GameObject* root = world_.objects.CreateObject(std::string(name) + "(Clone)", world_.scenes.SceneForNewObjects());
  // The guard keeps a throwing builder from leaving here with the build still open; an empty
  // builder gives a bare root.
  const bool built = GuardedCall(
      [&] {
        if (builder->second) builder->second(*root);
      },
      "Template '" + std::string(name) + "' failed to build");
  if (!built) {
    // Half-built: never woken, gone at the end of the frame.
    root->SetActive(false);
    world_.objects.Destroy(*root, 0);
    world_.objects.EndBuild();
    return nullptr;
  }
  // Placed before EndBuild, so that the object has its final parent and pose when it wakes.
  if (parent) root->transform().SetParent(parent, false);
  // Position and rotation come as a pair, so one check covers both.
  if (position) root->transform().SetPositionAndRotation(*position, *rotation);
  world_.objects.EndBuild();
  return root;
}

GameObject* Instantiate(std::string_view name, Vec3 position, Quat rotation) {
  return Templates::Current().Instantiate(name, position, rotation);
}

GameObject* Instantiate(std::string_view name, Transform* parent) {
  return Templates::Current().Instantiate(name, parent);
}

}  // namespace brimhold
