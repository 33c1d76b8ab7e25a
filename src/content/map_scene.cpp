/*
 * Builds maps as object trees in the current world and registers them as scenes. RegisterMapScenes
 * loads each named map, RegisterMapScene stores its data, and BuildMapScene runs only when the
 * scene is loaded.
 */
#include "content/map_scene.h"

#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/components/collider.h"

namespace brimhold {

namespace {

void AddBlock(GameObject& root, const MapBlock& block, std::size_t index) {
  GameObject* object = GameObject::Create("Block " + std::to_string(index), &root.transform());
  object->tag = block.surface;
  object->transform().localPosition = block.position;
  object->transform().localRotation = block.rotation;
  object->AddComponent<Collider>(ColliderShape::Box(block.size));
}

}  // namespace

GameObject* BuildMapScene(const MapData& map) {
  World& world = World::Current();
  // Holds back waking until EndBuild, so that the objects have their transforms and tags before
  // their colliders enter the physics world.
  world.objects.BeginBuild();
  GameObject* root = GameObject::Create(map.name);
  for (std::size_t i = 0; i < map.blocks.size(); ++i) AddBlock(*root, map.blocks[i], i);
  GameObject* playArea = GameObject::Create("PlayArea", &root->transform());
  playArea->transform().localPosition = map.playArea.center;
  playArea->AddComponent<Collider>(ColliderShape::Box(map.playArea.size), Vec3{}, true);
  world.objects.EndBuild();
  return root;
}

void RegisterMapScene(MapData map) {
  // The callback outlives this call and may run more than once, so it shares ownership of the map
  // and builds from it unchanged.
  auto shared = std::make_shared<const MapData>(std::move(map));
  World::Current().scenes.RegisterScene(shared->name, [shared](Scene&) { BuildMapScene(*shared); });
}

int RegisterMapScenes(const std::string& mapsFolder) {
  int registered = 0;
  for (std::string_view name : MapNames) {
    // Dereferenced without a test, which relies on MapFileName having a file for every entry of
    // MapNames.
    MapLoadResult result = LoadMapData(mapsFolder + "/" + std::string(*MapFileName(name)));
    if (!result.map) continue;
    RegisterMapScene(std::move(*result.map));
    ++registered;
  }
  return registered;
}

}  // namespace brimhold
