/*
 * Checks how layers are named, how the collision matrix decides which pairs meet, and how both
 * affect a live PhysicsWorld. The first tests use a bare CollisionLayers, the next ones go through
 * a world's own layers with walks and raycasts. The last shows that the current world depends on
 * the ClientContext in scope.
 */
#include <gtest/gtest.h>

#include <string>

#include "physics_test_scene.h"
#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "platform/physics/collision_layers.h"

namespace brimhold {
namespace {

TEST(CollisionLayers, NamesUpToThirtyTwoLayers) {
  CollisionLayers layers;
  EXPECT_EQ(layers.IndexOf("Default"), 0);
  EXPECT_EQ(layers.Add("General Collision"), 1);
  // Adding a known name returns its index and uses no new slot, which is why the loop below starts
  // at 2.
  EXPECT_EQ(layers.Add("General Collision"), 1);
  EXPECT_EQ(layers.NameOf(1), "General Collision");
  EXPECT_EQ(layers.Add(""), std::nullopt);
  for (int i = 2; i < 32; ++i) EXPECT_EQ(layers.Add("layer " + std::to_string(i)), i);
  EXPECT_EQ(layers.Add("one too many"), std::nullopt);
  EXPECT_EQ(layers.IndexOf("one too many"), std::nullopt);
  EXPECT_EQ(layers.NameOf(32), "");
  EXPECT_EQ(layers.NameOf(-1), "");
  // Index 0 sets bit 0 and index 31 sets the top bit, giving 0x80000001. The unknown name adds
  // nothing.
  EXPECT_EQ(layers.MaskOf({"Default", "layer 31", "unknown"}).bits, 0x80000001u);
}

TEST(CollisionLayers, MatrixIsSymmetric) {
  CollisionLayers layers;
  const int ragdoll = *layers.Add("General Collision");
  EXPECT_TRUE(layers.Collides(0, ragdoll));
  // Set with the arguments one way round and checked both ways; the layer's collision with itself
  // stays on.
  layers.SetCollision(ragdoll, 0, false);
  EXPECT_FALSE(layers.Collides(0, ragdoll));
  EXPECT_FALSE(layers.Collides(ragdoll, 0));
  EXPECT_TRUE(layers.Collides(ragdoll, ragdoll));
  EXPECT_FALSE(layers.CollisionMask(0).Contains(ragdoll));
  EXPECT_FALSE(layers.Collides(40, 0));
}

TEST(CollisionLayers, CharactersPassThroughLayersTheyDoNotCollideWith) {
  PhysicsWorld world;
  const int ghost = *world.Layers().Add("Ghost");
  testing::AddFloor(world);
  testing::AddBox(world, {0, 1, 3}, {6, 2, 0.5f}, "Untagged", ghost);
  const ControllerId player = world.CreateController(CharacterSettings{}, {0, 1.02f, 0}, {});

  // Switched off after the capsule was created, so the change has to reach existing controllers.
  // Otherwise the wall's face at z = 2.75 would stop this 6 m walk at about 2.25.
  world.SetLayerCollision(0, ghost, false);
  testing::Walk(world, player, {0, 0, 4}, 1.5f);
  EXPECT_GT(world.ControllerPosition(player).z, 4.0f);
}

TEST(CollisionLayers, MovingAColliderToAnotherLayerChangesWhatSeesIt) {
  PhysicsWorld world;
  const int ragdoll = *world.Layers().Add("General Collision");
  const ColliderId part = testing::AddBox(world, {0, 0, 5}, {1, 1, 1}, "BodyPart");
  const LayerMask defaultOnly = LayerMask::Of(CollisionLayers::DefaultLayer);
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 10, defaultOnly));
  world.SetLayer(part, ragdoll);
  EXPECT_EQ(world.Layer(part), ragdoll);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 10, defaultOnly));
  LogCapture log;
  world.SetLayer(part, 17);  // not a named layer: refused
  EXPECT_EQ(world.Layer(part), ragdoll);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Physics layer change refused: no layer 17."));
}

TEST(CollisionLayers, EachClientContextHasItsOwnWorld) {
  ClientContext first("first"), second("second");
  // Keeps the first world's address beyond the inner scope. The context itself lives on outside
  // that scope, so the pointer is still good at the end, where the floor tells the two worlds
  // apart.
  PhysicsWorld* firstWorld = nullptr;
  {
    ContextScope scope(first);
    firstWorld = &CurrentPhysicsWorld();
    testing::AddFloor(CurrentPhysicsWorld());
  }
  ContextScope scope(second);
  EXPECT_NE(&CurrentPhysicsWorld(), firstWorld);
  EXPECT_FALSE(CurrentPhysicsWorld().Raycast({0, 5, 0}, {0, -1, 0}, 10));
  EXPECT_TRUE(firstWorld->Raycast({0, 5, 0}, {0, -1, 0}, 10));
}

}  // namespace
}  // namespace brimhold
