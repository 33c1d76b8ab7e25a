/*
 * Pins down the conventions of the quaternion type: degrees, axis order, direction of turn, and
 * the results for degenerate input. Rotations are mostly compared by what they do to a vector or
 * through SameRotation, because q and -q are the same turn and their components may differ. Exact
 * equality is kept for cases with a fixed answer, such as a zero quaternion, a zero axis or a
 * target already reached.
 */
#include "platform/math/quat.h"

#include <gtest/gtest.h>

#include "platform/math/near.h"

namespace brimhold {
namespace {

TEST(MathQuat, DefaultIsZeroAndIdentityTurnsNothing) {
  // A default quaternion is all zeros and thus no rotation. Normalize turns it into the identity,
  // while Inverse hands the zeros back without dividing by the zero length.
  EXPECT_EQ(Quat(), Quat(0, 0, 0, 0));
  EXPECT_EQ(Quat::Identity() * Vec3(1, 2, 3), Vec3(1, 2, 3));
  EXPECT_EQ(Quat::Normalize(Quat()), Quat::Identity());
  EXPECT_EQ(Quat::Inverse(Quat()), Quat());
}

TEST(MathQuat, EulerTurnsTheForwardAxis) {
  // Angles are pitch, yaw and roll in degrees. A pitch of -45 looks up, giving y = z = sin 45 =
  // 0.70711.
  struct Case {
    Vec3 euler, forward;
  } cases[] = {
      {{0, 90, 0}, {1, 0, 0}},    // yaw right
      {{0, -90, 0}, {-1, 0, 0}},  // yaw left
      {{90, 0, 0}, {0, -1, 0}},   // positive pitch looks down
      {{-45, 0, 0}, {0, 0.70711f, 0.70711f}},
      {{0, 0, 90}, {0, 0, 1}},  // roll keeps the forward axis
      {{0, 180, 0}, {0, 0, -1}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Near(Quat::Euler(c.euler) * Vec3::Forward(), c.forward))
        << c.euler.x << " " << c.euler.y << " " << c.euler.z;
  // Roll leaves the forward axis alone, so the cases above cannot show its direction; turning the
  // right axis to up does.
  EXPECT_TRUE(Near(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up()));
}

TEST(MathQuat, EulerAppliesZThenXThenY) {
  const Quat q = Quat::Euler(30, 60, 45);
  // A product applies its rightmost factor first, so this reads from the right: roll 45, pitch 30,
  // then yaw 60.
  const Quat expected =
      Quat::AngleAxis(60, Vec3::Up()) * Quat::AngleAxis(30, Vec3::Right()) * Quat::AngleAxis(45, Vec3::Forward());
  EXPECT_TRUE(SameRotation(q, expected));
  const Vec3 v(0.3f, -1, 2);
  // The same order again, this time turning a vector by one axis at a time instead of multiplying
  // quaternions.
  const Vec3 zFirst = Quat::Euler(0, 0, 45) * v;
  const Vec3 thenX = Quat::Euler(30, 0, 0) * zFirst;
  EXPECT_TRUE(Near(q * v, Quat::Euler(0, 60, 0) * thenX));
}

TEST(MathQuat, EulerAnglesRoundTripInto0To360) {
  // Negative and large angles come back within one turn: -10 as 350 and 370 as 10. At a pitch of
  // 90 or -90 yaw and roll turn about the same line, so a fixed roll is needed for a single
  // answer.
  struct Case {
    Vec3 given, expected;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 0}, {0, 0, 0}},       {{-10, -20, -30}, {350, 340, 330}},
      {{45, 270, 0}, {45, 270, 0}}, {{0, 370, 0}, {0, 10, 0}},    {{80, 100, 179}, {80, 100, 179}},
      {{90, 30, 0}, {90, 30, 0}},   {{-90, 45, 0}, {270, 45, 0}},  // gimbal lock: roll 0
  };
  for (const Case& c : cases) {
    const Vec3 back = Quat::Euler(c.given).EulerAngles();
    EXPECT_TRUE(Near(back, c.expected, 0.05f)) << c.given.x << " " << c.given.y << " " << c.given.z;
    // Comparing the rotations as well confirms that the angles read back still describe the given
    // turn.
    EXPECT_TRUE(SameRotation(Quat::Euler(back), Quat::Euler(c.given)));
  }
}

TEST(MathQuat, LookRotationFacesForwardWithUpKept) {
  struct Case {
    // The forward vectors need not have unit length, and up need not be perpendicular to them.
    Vec3 forward, up;
  } cases[] = {
      {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},     {{0, 0, -5}, {0, 1, 0}},
      {{1, 1, 1}, {0, 1, 0}}, {{0, -3, 0.1f}, {0, 1, 0}}, {{2, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    const Quat q = Quat::LookRotation(c.forward, c.up);
    EXPECT_TRUE(Near(q * Vec3::Forward(), c.forward.Normalized()));
    EXPECT_GE(Vec3::Dot(q * Vec3::Up(), c.up), 0.0f);              // up stays on the up side
    EXPECT_NEAR(Vec3::Dot(q * Vec3::Right(), c.up), 0.0f, 1e-4f);  // no roll
  }
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Right()), Quat::Euler(0, 90, 0)));
  // A zero direction gives the identity. Looking straight along up leaves the roll undefined, so
  // the next line checks the forward axis alone.
  EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
  EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up()));  // along up
}

TEST(MathQuat, SlerpAndLerpHitTheEndpointsAndTakeTheShortArc) {
  // The two yaws are 90 degrees apart, so halfway is 10 + 45 = 55.
  const Quat a = Quat::Euler(0, 10, 0), b = Quat::Euler(0, 100, 0);
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0), a));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 1), b));
  // A factor above 1 is clamped and stops at b.
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 5), b));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 55, 0)));
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 1), b));
  EXPECT_NEAR(Quat::Angle(Quat::Lerp(a, b, 0.5f), Quat::Euler(0, 55, 0)), 0, 0.2f);
  // The dot of a with b is about 0.707 and with flipped about -0.707. Without a sign check the
  // blend would go the long way round and miss 55.
  const Quat flipped(-b.x, -b.y, -b.z, -b.w);  // the same rotation written the long way
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, flipped, 0.5f), Quat::Euler(0, 55, 0)));
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, flipped, 0.5f), Quat::Euler(0, 55, 0)));
}

TEST(MathQuat, AngleBetweenRotations) {
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 90, 1e-3f);
  // The turn from 350 to 10 crosses zero and measures 20, not 340.
  EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 350, 0), Quat::Euler(0, 10, 0)), 20, 1e-3f);
  // Rounding puts the dot of these a hair above 1: the angle is 0, never NaN.
  const Quat over(0, 0, 0, 1.0000002f);
  // Confirms that the input really exceeds 1; otherwise the next check would prove nothing, since
  // the arc cosine is NaN just beyond that point.
  EXPECT_GT(Quat::Dot(over, Quat::Identity()), 1.0f);
  EXPECT_EQ(Quat::Angle(over, Quat::Identity()), 0);
  const Quat q = Quat::Euler(33, 71, -12);
  EXPECT_EQ(Quat::Angle(q, q), 0);
}

TEST(MathQuat, InverseMultiplyAndAngleAxis) {
  const Quat q = Quat::Euler(20, -40, 65);
  EXPECT_TRUE(SameRotation(q * Quat::Inverse(q), Quat::Identity()));
  EXPECT_TRUE(Near(Quat::Inverse(q) * (q * Vec3(1, 2, 3)), Vec3(1, 2, 3)));
  EXPECT_TRUE(Near(Quat::AngleAxis(90, Vec3::Up()) * Vec3::Forward(), Vec3::Right()));
  // The axis is normalized, so its length of 5 does not change the turn.
  EXPECT_TRUE(Near(Quat::AngleAxis(90, Vec3(0, 5, 0)) * Vec3::Forward(), Vec3::Right()));
  EXPECT_EQ(Quat::AngleAxis(90, Vec3::Zero()), Quat::Identity());
  // The length is sqrt(1 + 4 + 9 + 16) = sqrt(30), and w is 4 before scaling.
  EXPECT_NEAR(Quat(1, 2, 3, 4).Normalized().w, 4 / std::sqrt(30.0f), 1e-6f);
}

TEST(MathQuat, FromToAndRotateTowards) {
  // The second row holds opposite directions, whose cross product is zero and gives no axis.
  // Several half turns are then right, so the test checks where the vector ends up and not which
  // axis was used.
  struct Case {
    Vec3 from, to;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}},  {{1, 2, 3}, {-3, 0, 1}}, {{0, 0, 1}, {0, 0, 1}},
      {{0, 0, 1}, {0, 0, -2}}, {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Near(Quat::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized()))
        << c.to.x << " " << c.to.y << " " << c.to.z;
  // Landing on the target would allow extra twist; this also pins the axis.
  EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vec3::Forward(), Vec3::Right()), Quat::AngleAxis(90, Vec3::Up())));

  const Quat from = Quat::Identity(), to = Quat::Euler(0, 90, 0);
  // A step of 30 covers part of the 90 degrees, while 500 stops at the target. With nothing left
  // to turn, the target comes back unchanged.
  EXPECT_NEAR(Quat::Angle(from, Quat::RotateTowards(from, to, 30)), 30, 1e-2f);
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, 500), to));
  EXPECT_EQ(Quat::RotateTowards(to, to, 5), to);
}

}  // namespace
}  // namespace brimhold
