/*
 * Loads each map in MapNames as a scene and holds it against the map data read separately from the
 * same folder. The test parameter is the map's name, which is also the name of the scene's root
 * object. Blocks, spawn points and play area from the data are then looked up in the live object
 * tree and the physics world.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/map_scene.h"
#include "platform/engine/engine_fixture.h"
#include "platform/physics/components/physics_scene.h"

namespace brimhold {
namespace {

class MapScene : public testing::EngineTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(MapScene, LoadsByNameWithATaggedObjectUnderEverySpawnPoint) {
  ASSERT_EQ(RegisterMapScenes(std::string(BRIMHOLD_SOURCE_DIR) + "/data/maps"), 4);
  const std::string name(GetParam());
  ASSERT_TRUE(world_.scenes.LoadScene(name));
  GameObject* root = GameObject::Find(name);
  ASSERT_NE(root, nullptr);
  const MapLoadResult map =
      LoadMapData(std::string(BRIMHOLD_SOURCE_DIR) + "/data/maps/" + std::string(*MapFileName(name)));
  ASSERT_TRUE(map.map);
  EXPECT_EQ(root->transform().childCount(), map.map->blocks.size() + 1);
  PhysicsScene& physics = PhysicsScene::Current();
  for (const Vec3& spawn : map.map->spawnPoints) {
    // The ray starts one unit above the spawn point and is three long, so ground up to two units
    // below it still counts.
    const auto hit = physics.world().Raycast(spawn + Vec3{0, 1, 0}, {0, -1, 0}, 3);
    ASSERT_TRUE(hit);
    GameObject* ground = physics.ObjectOf(*hit);
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(ground->transform().IsChildOf(root->transform()));
    EXPECT_EQ(ground->tag, hit->owner.tag);
    EXPECT_NE(ground->tag, "Untagged") << ground->name;
  }
  // One unit above the top face of the play area; the ray of two ends one unit inside it.
  const Vec3 abovePlayArea = map.map->playArea.center + Vec3{0, map.map->playArea.size.y / 2 + 1, 0};
  const auto play =
      physics.world().Raycast(abovePlayArea, {0, -1, 0}, 2, LayerMask::Everything(), QueryTriggers::Collide);
  ASSERT_TRUE(play);
  EXPECT_EQ(physics.ObjectOf(*play)->name, "PlayArea");
}

INSTANTIATE_TEST_SUITE_P(Maps, MapScene, ::testing::ValuesIn(MapNames),
                         [](const ::testing::TestParamInfo<std::string_view>& test) {
                           return std::string(test.param);
                         });

}  // namespace
}  // namespace brimhold
