/*
 * Checks the parts drawn for the player's own arms and weapon, and the muzzle point that goes with
 * them. Part counts are compared with those of the bare weapon model, and positions with fixed
 * points in front of a default camera.
 */
#include "visuals/first_person_view.h"

#include <gtest/gtest.h>

namespace brimhold {
namespace {

const ShapeMeshes kMeshes{{0}, {1}, {2}};
constexpr Color kSleeve{0.3f, 0.3f, 0.3f, 1};

// Counting the weapon alone keeps the arm test valid when a model gains or loses parts.
std::size_t WeaponPartCount(WeaponModelKind kind) {
  std::vector<ModelPart> parts;
  AddWeaponParts(kMeshes, kind, {}, Quat::Identity(), parts);
  return parts.size();
}

TEST(FirstPersonViewTest, TwoArmsReachTheWeaponAndAKnifeTakesOne) {
  const Camera camera;
  for (const auto& [kind, arms] : {std::pair{WeaponModelKind::Rifle, 2}, std::pair{WeaponModelKind::Pistol, 2},
                                   std::pair{WeaponModelKind::Knife, 1}}) {
    FirstPersonPose pose;
    pose.weapon = kind;
    std::vector<ModelPart> parts;
    AddFirstPersonParts(kMeshes, camera, pose, kSleeve, parts);
    // Each arm is two parts, so a rifle adds 2 * 2 = 4 to its own count and a knife 2. The
    // weapon's parts come first in the list, which the index below relies on.
    ASSERT_EQ(parts.size(), WeaponPartCount(kind) + 2 * static_cast<std::size_t>(arms));
    // The forearm of the right arm ends at the grip.
    const ModelPart& fore = parts[WeaponPartCount(kind) + 1];
    // A part's position is its middle, so the hand end lies half its length further along its own
    // y axis.
    const Vec3 hand = fore.instance.position + fore.instance.rotation * Vec3{0, fore.instance.scale.y / 2, 0};
    EXPECT_LT(Vec3::Distance(hand, {0.2f, -0.22f, 0.55f}), 0.001f) << static_cast<int>(kind);
  }
}

TEST(FirstPersonViewTest, TheAnimatedOffsetAndTurnMoveTheMuzzle) {
  Camera camera;
  camera.position = {1, 2, 3};
  FirstPersonPose pose;
  const Vec3 atHip = FirstPersonMuzzle(camera, pose);
  pose.offset = {-0.2f, 0.1f, -0.1f};  // aimed: to the middle
  // The camera is moved but not turned, so the pose's offset can be added directly in world axes.
  EXPECT_LT(Vec3::Distance(FirstPersonMuzzle(camera, pose), atHip + pose.offset), 1e-5f);
  pose.turn = Quat::Euler(30, 0, 0);  // lowered: the muzzle drops
  EXPECT_LT(FirstPersonMuzzle(camera, pose).y, atHip.y + pose.offset.y - 0.1f);
}

}  // namespace
}  // namespace brimhold
