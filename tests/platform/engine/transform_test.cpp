/*
 * Checks the transform hierarchy: Euler angles, world and local poses, reparenting, sibling order
 * and inherited activity. The fixture makes a parent with one child, and most tests set local
 * values and compare the resulting world values within a small tolerance. No frame is stepped, so
 * changes must show as soon as they are made.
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
  // Declared before child_, whose initializer takes its address; members are initialized in
  // declaration order.
  Transform& parent_ = GameObject::Create("parent")->transform();
  Transform& child_ = GameObject::Create("child", &parent_)->transform();
};

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
  // Angles are read back in the range from 0 up to 360, so 350 must not return as -10. The first
  // angles stay within 90 degrees of zero, where a rotation has a single such reading.
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 200, 300}, {350, 20, 5}};
  for (Vec3 angles : cases) {
    SCOPED_TRACE(::testing::Message() << angles.x << "," << angles.y << "," << angles.z);
    ExpectNear(Quat::Euler(angles).EulerAngles(), angles);
  }
}

TEST_F(TransformTest, YawTurnsForwardTowardsRight) {
  parent_.SetEulerAngles({0, 90, 0});
  ExpectNear(parent_.forward(), {1, 0, 0});
  ExpectNear(parent_.right(), {0, 0, -1});
  ExpectNear(parent_.up(), {0, 1, 0});
}

TEST_F(TransformTest, ChildWorldPoseFollowsTheParent) {
  parent_.localPosition = {10, 0, 0};
  parent_.SetEulerAngles({0, 90, 0});
  parent_.localScale = {2, 2, 2};
  child_.localPosition = {0, 0, 1};
  // Scale, rotation and position apply in that order: (0, 0, 1) doubles to (0, 0, 2), the yaw
  // turns it to (2, 0, 0), and the parent's position gives (12, 0, 0).
  ExpectNear(child_.position(), {12, 0, 0});
  ExpectNear(child_.eulerAngles(), {0, 90, 0});

  child_.SetPosition({10, 5, 0});
  // The inverse path: (10, 5, 0) less the parent's position is (0, 5, 0), the yaw leaves it
  // unchanged, and halving gives 2.5.
  ExpectNear(child_.localPosition, {0, 2.5f, 0});
  child_.SetEulerAngles({0, 180, 0});
  ExpectNear(child_.localEulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, PointsAndDirectionsGoToAndFromLocalSpace) {
  parent_.localPosition = {1, 2, 3};
  parent_.SetEulerAngles({20, 40, 60});
  // Unequal scales combined with a rotation expose an inverse that undoes the steps in the wrong
  // order.
  parent_.localScale = {1, 2, 3};
  const Vec3 local{0.5f, -1, 2};
  ExpectNear(parent_.InverseTransformPoint(parent_.TransformPoint(local)), local);
  ExpectNear(parent_.InverseTransformDirection(parent_.TransformDirection(local)), local);
  // Directions ignore position and scale.
  ExpectNear(parent_.TransformDirection({0, 0, 1}), parent_.forward());
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  parent_.localPosition = {5, 0, 0};
  Transform& loose = GameObject::Create("loose")->transform();
  loose.localPosition = {1, 1, 1};
  loose.SetParent(&parent_);
  ExpectNear(loose.position(), {1, 1, 1});
  // Keeping the world point (1, 1, 1) under a parent at x = 5 needs a local x of 1 - 5 = -4.
  ExpectNear(loose.localPosition, {-4, 1, 1});
  loose.SetParent(nullptr, false);
  // With false the local values are kept instead, so the old local position becomes the world
  // position.
  ExpectNear(loose.position(), {-4, 1, 1});
  EXPECT_EQ(loose.parent(), nullptr);
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
  LogCapture log;
  parent_.SetParent(&child_);
  parent_.SetParent(&parent_);
  // Either request would close a loop in the hierarchy. The existing links stay as they were.
  EXPECT_EQ(parent_.parent(), nullptr);
  EXPECT_EQ(child_.parent(), &parent_);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(TransformTest, SiblingIndexOrdersChildren) {
  Transform& second = GameObject::Create("second", &parent_)->transform();
  Transform& third = GameObject::Create("third", &parent_)->transform();
  EXPECT_EQ(third.GetSiblingIndex(), 2u);
  third.SetAsFirstSibling();
  EXPECT_EQ(parent_.GetChild(0), &third);
  // The order is now third, child, second.
  EXPECT_EQ(child_.GetSiblingIndex(), 1u);
  third.SetAsLastSibling();
  EXPECT_EQ(parent_.GetChild(2), &third);
  // An index past the end is clamped to the last place, 2 of three children, whereas GetChild
  // answers null for one.
  second.SetSiblingIndex(99);
  EXPECT_EQ(second.GetSiblingIndex(), 2u);
  EXPECT_EQ(parent_.GetChild(5), nullptr);
}

TEST_F(TransformTest, DeactivatingAParentDeactivatesItsChildrenInTheHierarchy) {
  parent_.gameObject().SetActive(false);
  EXPECT_TRUE(child_.gameObject().activeSelf());
  EXPECT_FALSE(child_.gameObject().activeInHierarchy());
  Transform& moved = GameObject::Create("moved")->transform();
  moved.SetParent(&parent_);
  EXPECT_FALSE(moved.gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace brimhold::testing
