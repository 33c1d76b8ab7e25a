/*
 * Builds physics objects in a test engine and checks which of them become drawable parts, and with
 * what mesh, position and scale. Only the two plain bodies among the five objects made here are
 * drawn.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/rigidbody.h"
#include "visuals/body_parts.h"

namespace brimhold {
namespace {

class BodyPartsTest : public testing::EngineTest {
protected:
  // The collider's centre sits 0.5 above the object's origin, so a part placed at the origin
  // instead of the collider would be caught.
  GameObject* Body(Vec3 at, ColliderShape shape, bool trigger = false) {
    GameObject* object = GameObject::Create("Body");
    object->transform().SetPosition(at);
    object->AddComponent<Collider>(shape, Vec3{0, 0.5f, 0}, trigger);
    object->AddComponent<Rigidbody>();
    return object;
  }
  // Distinct mesh ids let the test tell the shapes apart.
  const ShapeMeshes meshes_{{0}, {1}, {2}};
};

TEST_F(BodyPartsTest, EachRigidBodyIsDrawnAsItsShapeWhereItIs) {
  Body({1, 2, 3}, ColliderShape::Box({2, 1, 4}));
  Body({-1, 2, 0}, ColliderShape::Capsule(0.2f, 1.5f));
  Body({0, 9, 0}, ColliderShape::Box({1, 1, 1}), true);  // a trigger shows nothing
  GameObject::Create("NoCollider")->AddComponent<Rigidbody>();
  // A kinematic body is left out too.
  Body({0, 5, 0}, ColliderShape::Box({1, 1, 1}))->GetComponent<Rigidbody>()->SetKinematic(true);
  std::vector<ModelPart> parts;
  AddRigidBodyParts(meshes_, {1, 1, 1, 1}, parts);
  ASSERT_EQ(parts.size(), 2u);
  // The parts are matched by mesh id because their order is not part of the contract tested here.
  const ModelPart& box = parts[0].mesh.id == meshes_.box.id ? parts[0] : parts[1];
  const ModelPart& capsule = parts[0].mesh.id == meshes_.box.id ? parts[1] : parts[0];
  EXPECT_EQ(box.instance.position, (Vec3{1, 2.5f, 3}));
  EXPECT_EQ(box.instance.scale, (Vec3{2, 1, 4}));
  EXPECT_EQ(capsule.mesh.id, meshes_.capsule.id);
  // The capsule's height becomes the y scale and its diameter the x scale: twice 0.2 is 0.4.
  EXPECT_NEAR(capsule.instance.scale.y, 1.5f, 1e-5f);
  EXPECT_NEAR(capsule.instance.scale.x, 0.4f, 1e-5f);
}

}  // namespace
}  // namespace brimhold
