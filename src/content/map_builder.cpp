/*
 * Builds a map's colliders in a physics world, first one box per block and then the play area, and
 * returns their ids.
 */
#include "content/map_builder.h"

namespace brimhold {

BuiltMap BuildMapColliders(const MapData& map, PhysicsWorld& world) {
  BuiltMap built;
  built.blocks.reserve(map.blocks.size());
  for (std::size_t i = 0; i < map.blocks.size(); ++i) {
    const MapBlock& block = map.blocks[i];
    ColliderDesc desc;
    desc.shape = ColliderShape::Box(block.size);
    desc.position = block.position;
    desc.rotation = block.rotation;
    desc.owner = UserRef{i, block.surface, ""};
    built.blocks.push_back(world.CreateCollider(desc));
  }
  // Object id 0 also belongs to the first block, so the id alone does not identify the play area.
  ColliderDesc zone;
  zone.shape = ColliderShape::Box(map.playArea.size);
  zone.position = map.playArea.center;
  zone.isTrigger = true;
  zone.owner = UserRef{0, "Untagged", "PlayArea"};
  built.playArea = world.CreateCollider(zone);
  return built;
}

}  // namespace brimhold
