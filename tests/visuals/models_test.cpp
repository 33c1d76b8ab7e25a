/*
 * Checks the geometry that is handed over for drawing: posed skeletons, body and weapon parts,
 * merged map meshes and pooled shot effects. The humanoid tests need an animation library in the
 * current context, which their fixture installs; the others run without one. Parts are gathered
 * into a caller's vector, and the assertions read their count, colour, rotation or order from it.
 */
#include <gtest/gtest.h>

#include "content/animation_data_file.h"
#include "platform/context/client_context.h"
#include "rules/map_data.h"
#include "visuals/effects.h"
#include "visuals/humanoid.h"
#include "visuals/map_geometry.h"
#include "visuals/weapon_model.h"

namespace brimhold {
namespace {

const ShapeMeshes kMeshes{{0}, {1}, {2}};

// A skeleton is an array indexed by the integer value of Bone.
Vec3 At(const Skeleton& s, Bone b) { return s[static_cast<int>(b)].position; }

// Bodies play the authored clips.
class HumanoidTest : public ::testing::Test {
protected:
  // The context members are ready before this body runs, so the library lands in the test's own
  // context.
  HumanoidTest() { AnimationLibrary::InstallCurrent(*LoadAnimationData(BRIMHOLD_SOURCE_DIR "/data/animation.json")); }

  ClientContext context_{"humanoid"};
  ContextScope scope_{context_};
};

TEST_F(HumanoidTest, TheSkeletonStandsOnItsFeetAndCrouchesLower) {
  HumanoidPose pose;
  pose.feet = {3, 1, -2};
  const Skeleton standing = PoseSkeleton(pose);
  EXPECT_GT(At(standing, Bone::Head).y, At(standing, Bone::Chest).y);
  EXPECT_GT(At(standing, Bone::Chest).y, At(standing, Bone::Pelvis).y);
  // The feet are at height 1, so subtracting them checks the body's height and not its place in
  // the world.
  EXPECT_NEAR(At(standing, Bone::Head).y - pose.feet.y, 1.6f, 0.1f);
  EXPECT_NEAR(At(standing, Bone::Pelvis).x, 3, 1e-4f);
  // Knees are below the hips, the shins' ends near the ground.
  EXPECT_LT(At(standing, Bone::ShinLeft).y, At(standing, Bone::ThighLeft).y);

  pose.movement = MovementState::Crouched;
  // The standing skeleton was returned by value and does not follow the change to the pose, so the
  // two can be compared.
  EXPECT_LT(At(PoseSkeleton(pose), Bone::Head).y, At(standing, Bone::Head).y - 0.25f);
}

TEST_F(HumanoidTest, YawTurnsTheBodyAndAimTiltsTheChest) {
  HumanoidPose pose;
  pose.yawDegrees = 90;  // facing +x: the left arm is towards +z
  const Skeleton turned = PoseSkeleton(pose);
  EXPECT_GT(At(turned, Bone::UpperArmLeft).z, At(turned, Bone::UpperArmRight).z);
  pose.yawDegrees = 0;
  pose.aimDegrees = 40;  // looking down: the head leans forward
  // At yaw 0 the body faces +z, so a forward lean shows up as a positive z of the head.
  EXPECT_GT(At(PoseSkeleton(pose), Bone::Head).z, 0.05f);
}

TEST_F(HumanoidTest, PartsAreOnePerBoneInTheTeamColourPlusTheWeapon) {
  std::vector<ModelPart> parts;
  HumanoidPose pose;
  pose.holdsWeapon = false;
  AddHumanoidParts(kMeshes, pose, TeamColor(Team::Marines), parts);
  // Must stop the test on failure, since the next line indexes the vector by bone. Parts come in
  // bone order.
  ASSERT_EQ(parts.size(), static_cast<std::size_t>(BoneCount));
  EXPECT_EQ(parts[static_cast<int>(Bone::Chest)].instance.color, TeamColor(Team::Marines));
  EXPECT_NE(TeamColor(Team::RGF), TeamColor(Team::Marines));
  parts.clear();
  pose.holdsWeapon = true;
  pose.weapon = WeaponModelKind::Pistol;
  AddHumanoidParts(kMeshes, pose, TeamColor(Team::RGF), parts);
  // The pistol model is made of two parts, added after the bones.
  EXPECT_EQ(parts.size(), static_cast<std::size_t>(BoneCount) + 2);
  // Running carries the weapon lowered: its barrel points down.
  const ModelPart held = parts.back();
  // The held part was copied out, so emptying the vector leaves it intact for the comparison
  // below.
  parts.clear();
  pose.weaponState = PlayerState::Running;
  AddHumanoidParts(kMeshes, pose, TeamColor(Team::RGF), parts);
  // The last part belongs to the weapon. The y of its forward vector must drop by more than 0.3,
  // about 17 degrees when starting from level.
  EXPECT_LT((parts.back().instance.rotation * Vec3::Forward()).y, (held.instance.rotation * Vec3::Forward()).y - 0.3f);
}

TEST(WeaponModelTest, KindsPickModelsAndTheMuzzleIsInFront) {
  EXPECT_EQ(ModelKindOf(WeaponType::Shotgun), WeaponModelKind::Shotgun);
  EXPECT_EQ(ModelKindOf(WeaponType::Pistol), WeaponModelKind::Pistol);
  EXPECT_EQ(ModelKindOf(WeaponType::Gun), WeaponModelKind::Rifle);
  EXPECT_EQ(ModelKindOf(WeaponType::Knife), WeaponModelKind::Knife);
  EXPECT_EQ(ModelKindOf(WeaponType::Launcher), WeaponModelKind::Launcher);
  for (const auto kind : {WeaponModelKind::Rifle, WeaponModelKind::Pistol, WeaponModelKind::Shotgun,
                          WeaponModelKind::Knife, WeaponModelKind::Launcher}) {
    // The muzzle offset is in the weapon's own frame with +z to the front, and even the knife has
    // one.
    EXPECT_GT(MuzzleOffset(kind).z, 0.1f) << static_cast<int>(kind);
  }
  EXPECT_GT(MuzzleOffset(WeaponModelKind::Rifle).z, MuzzleOffset(WeaponModelKind::Pistol).z);
}

TEST(MapGeometryTest, BlocksMergeIntoOneMeshPerSurface) {
  // Each block gives its centre first and its size second, and its tag picks the surface.
  MapData map;
  map.blocks = {{{0, 0, 0}, {10, 1, 10}, {}, Quat::Identity(), "Concrete"},
                {{5, 1, 0}, {1, 1, 1}, {}, Quat::Identity(), "Wood"},
                {{-5, 1, 0}, {1, 1, 1}, {}, Quat::Identity(), "Wood"},
                {{0, 3, 0}, {1, 1, 1}, {}, Quat::Identity(), "Untagged"}};
  const MapGeometry merged = MergeMapBlocks(map);
  EXPECT_EQ(merged[static_cast<int>(SurfaceLook::Concrete)].TriangleCount(), 12);
  // A box has 12 triangles, so the two wooden blocks share one mesh of 24. A surface without
  // blocks keeps an empty mesh at its index.
  EXPECT_EQ(merged[static_cast<int>(SurfaceLook::Wood)].TriangleCount(), 24);
  EXPECT_EQ(merged[static_cast<int>(SurfaceLook::Untagged)].TriangleCount(), 12);
  EXPECT_EQ(merged[static_cast<int>(SurfaceLook::Metal)].TriangleCount(), 0);
  float widest = 0;
  for (const MeshVertex& v : merged[0].vertices) widest = std::max(widest, v.position.x);
  // Vertices are stored in map space: the concrete slab is 10 wide around x 0 and ends at 5. The
  // wooden block centred at 5 would reach 5.5, so a mix-up of surfaces shows here.
  EXPECT_NEAR(widest, 5, 1e-4f);
}

TEST(ShotEffectsTest, EffectsLiveTheirTimeAndFullPoolsReuseTheOldest) {
  ShotEffects effects;
  effects.MuzzleFlash({}, Quat::Identity());
  effects.Tracer({0, 0, 0}, {0, 0, 10});
  effects.Impact({0, 0, 10}, {0, 0, -1});
  EXPECT_EQ(effects.Live(), 4u);  // the impact leaves a puff and a hole
  effects.Update(ShotEffects::TracerSeconds + 0.01f);
  // The flash and the tracer have expired by now, leaving the puff and the hole.
  EXPECT_EQ(effects.Live(), 2u);
  effects.Update(ShotEffects::ImpactSeconds);
  // The puff ends as well, and only the hole outlives this step.
  EXPECT_EQ(effects.Live(), 1u);
  // Twice the capacity forces the hole pool to reuse entries instead of growing or refusing new
  // holes.
  for (std::size_t i = 0; i < ShotEffects::HoleCapacity * 2; ++i) effects.Impact({}, {0, 1, 0});
  // Waits out the new puffs so that only holes are left to count.
  effects.Update(ShotEffects::ImpactSeconds + 0.01f);
  EXPECT_EQ(effects.Live(), ShotEffects::HoleCapacity);
  std::vector<ModelPart> parts;
  effects.AddParts(kMeshes, parts);
  EXPECT_EQ(parts.size(), ShotEffects::HoleCapacity);
}

}  // namespace
}  // namespace brimhold
