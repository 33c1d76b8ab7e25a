/*
 * Checks positions, rotations and the parent-child tree of transforms, comparing vectors with a
 * small tolerance because the results pass through floating-point rotation. Angles are in degrees,
 * y is up and forward is +z. World values are derived from the local ones through the parent, and
 * the setters work back the other way.
 */
#include <cmath>

#include "engine_fixture.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public EngineTest {
protected:
  Transform& parent = GameObject::Create("parent")->transform();
  Transform& child = GameObject::Create("child", &parent)->transform();
};

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
  // Angles must come back in the range they were given in, so 350 may not return as -10.
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 200, 300}, {350, 20, 5}};
  for (Vec3 angles : cases) {
    SCOPED_TRACE(::testing::Message() << angles.x << "," << angles.y << "," << angles.z);
    ExpectNear(Quat::Euler(angles).EulerAngles(), angles);
  }
}

TEST_F(TransformTest, YawTurnsForwardTowardsRight) {
  parent.SetEulerAngles({0, 90, 0});
  ExpectNear(parent.forward(), {1, 0, 0});
  ExpectNear(parent.right(), {0, 0, -1});
  ExpectNear(parent.up(), {0, 1, 0});
}

TEST_F(TransformTest, ChildWorldPoseFollowsTheParent) {
  parent.localPosition = {10, 0, 0};
  parent.SetEulerAngles({0, 90, 0});
  parent.localScale = {2, 2, 2};
  child.localPosition = {0, 0, 1};
  // Scaling turns (0, 0, 1) into (0, 0, 2), the yaw of 90 turns that into (2, 0, 0), and adding
  // the parent's position gives 12.
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.eulerAngles(), {0, 90, 0});

  child.SetPosition({10, 5, 0});
  // Going back, (0, 5, 0) remains after taking off the parent's position; the yaw leaves it alone
  // and the scale of 2 halves it.
  ExpectNear(child.localPosition, {0, 2.5f, 0});
  child.SetEulerAngles({0, 180, 0});
  ExpectNear(child.localEulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, PointsAndDirectionsGoToAndFromLocalSpace) {
  parent.localPosition = {1, 2, 3};
  parent.SetEulerAngles({20, 40, 60});
  parent.localScale = {1, 2, 3};
  const Vec3 local{0.5f, -1, 2};
  ExpectNear(parent.InverseTransformPoint(parent.TransformPoint(local)), local);
  ExpectNear(parent.InverseTransformDirection(parent.TransformDirection(local)), local);
  // Directions ignore position and scale.
  ExpectNear(parent.TransformDirection({0, 0, 1}), parent.forward());
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  parent.localPosition = {5, 0, 0};
  Transform& loose = GameObject::Create("loose")->transform();
  loose.localPosition = {1, 1, 1};
  loose.SetParent(&parent);
  ExpectNear(loose.position(), {1, 1, 1});
  ExpectNear(loose.localPosition, {-4, 1, 1});
  // With false the local position stays as it is, so without a parent (-4, 1, 1) becomes the world
  // position.
  loose.SetParent(nullptr, false);
  ExpectNear(loose.position(), {-4, 1, 1});
  EXPECT_EQ(loose.parent(), nullptr);
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
  LogCapture log;
  // Either call would close a loop in the tree; both are refused with an error and leave it
  // unchanged.
  parent.SetParent(&child);
  parent.SetParent(&parent);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(child.parent(), &parent);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(TransformTest, SiblingIndexOrdersChildren) {
  Transform& second = GameObject::Create("second", &parent)->transform();
  Transform& third = GameObject::Create("third", &parent)->transform();
  EXPECT_EQ(third.GetSiblingIndex(), 2u);
  third.SetAsFirstSibling();
  EXPECT_EQ(parent.GetChild(0), &third);
  EXPECT_EQ(child.GetSiblingIndex(), 1u);
  third.SetAsLastSibling();
  EXPECT_EQ(parent.GetChild(2), &third);
  // An index past the end is brought down to the last place, 2 here, while GetChild past the end
  // returns null.
  second.SetSiblingIndex(99);
  EXPECT_EQ(second.GetSiblingIndex(), 2u);
  EXPECT_EQ(parent.GetChild(5), nullptr);
}

TEST_F(TransformTest, DeactivatingAParentDeactivatesItsChildrenInTheHierarchy) {
  parent.gameObject().SetActive(false);
  EXPECT_TRUE(child.gameObject().activeSelf());
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  Transform& moved = GameObject::Create("moved")->transform();
  // Joining an inactive parent is enough to switch off an object that was created active.
  moved.SetParent(&parent);
  EXPECT_FALSE(moved.gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace brimhold::testing
