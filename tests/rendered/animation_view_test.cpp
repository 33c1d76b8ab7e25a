
/*
 * Draws animated bodies, the first-person weapon and the kill camera's view with the real
 * renderer, then checks pixels, positions and renderer errors and keeps pictures of the results.
 * Both fixtures open a window first, skip the test where that fails, and only then create the
 * renderer. The first two tests pose their models directly, while the last runs a match with three
 * clients and draws what one of them sees.
 */
#include "../match/match_fixture.h"
#include "animation/rigs.h"
#include "content/animation_data_file.h"
#include "damage/kill_cam.h"
#include "damage/player_damage_handler.h"
#include "match/player_stats.h"
#include "net/network_player.h"
#include "platform/engine/object_registry.h"
#include "rendered/render_fixture.h"
#include "rules/map_data.h"
#include "shop/deploy_menu.h"
#include "visuals/first_person_view.h"
#include "visuals/humanoid.h"
#include "visuals/map_geometry.h"
#include "visuals/world_view.h"

namespace brimhold::testing {
namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 360;

std::unique_ptr<Window> OpenPictureWindow(std::string* error) {
  return Window::Open({kPictureWidth, kPictureHeight, false, false, 0, "pictures"}, error);
}

// Colours within Near's tolerance of 12 count as the same, so slight shading doesn't pass for a
// body.
bool Differs(Rgb a, Rgb b) { return !Near(a, b, 12); }

// Bodies of other players on Urban, each played into its state for a while.
class AnimatedBodiesTest : public ::testing::Test {
protected:
  // A skip or a fatal failure in here keeps the test body from running, so the tests can use the
  // window and the renderer without checking them. The animation data must be installed before a
  // body is stepped or a clip looked up.
  void SetUp() override {
    std::string error;
    window_ = OpenPictureWindow(&error);
    if (!window_) GTEST_SKIP() << "no GL context here: " << error;
    renderer_ = Renderer::Create(window_->IsEs(), RenderQualityLevel(2), &error);
    ASSERT_TRUE(renderer_) << error;
    AnimationLibrary::InstallCurrent(*LoadAnimationData(BRIMHOLD_SOURCE_DIR "/data/animation.json"));
  }

  ClientContext context_{"pictures"};
  ContextScope scope_{context_};
  // Declared before the renderer, so it is destroyed after it and the GL context outlives what the
  // renderer holds.
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
};

TEST_F(AnimatedBodiesTest, AWalkingACrouchingAndAnAimingPlayerAreDrawnInTheirPoses) {
  const MapData map = *LoadMapData(BRIMHOLD_SOURCE_DIR "/data/maps/" + std::string(*MapFileName("Urban"))).map;
  UploadMapGeometry(*renderer_, map);
  const ShapeMeshes meshes = ShapeMeshes::Upload(*renderer_);
  const Vec3 ground = map.spawnPoints.front();
  struct Body {
    float across;
    HumanoidPose pose;
  };
  std::vector<Body> bodies(3);
  // The velocity is turned by the same 95 degrees as the body, so this one walks straight ahead at
  // speed 3 while the camera sees it almost from the side.
  bodies[0].pose.velocity = Quat::Euler(0, 95, 0) * Vec3{0, 0, 3};  // walking across
  bodies[0].pose.yawDegrees = 95;
  bodies[1].pose.movement = MovementState::Crouched;
  bodies[1].pose.weapon = WeaponModelKind::Pistol;
  bodies[1].pose.equippedType = WeaponType::Pistol;
  // A positive angle aims down, the opposite of the third body's -25.
  bodies[1].pose.aimDegrees = 20;
  bodies[1].pose.yawDegrees = 250;
  bodies[2].pose.aimDegrees = -25;  // aiming up
  bodies[2].pose.weaponState = PlayerState::Aimed;
  bodies[2].pose.yawDegrees = 110;
  std::vector<ModelPart> parts;
  std::vector<Vec3> chests;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    HumanoidPose& pose = bodies[i].pose;
    // Places the bodies at -1.3, 0 and 1.3 across, with the crouched one in the middle.
    pose.feet = ground + Vec3{static_cast<float>(i) * 1.3f - 1.3f, 0, 0};
    BodyAnimator body;
    // Fourteen steps of a sixtieth, about 0.23 seconds, let the animator move into the pose before
    // its parts are taken.
    for (int frame = 0; frame < 14; ++frame) body.Step(pose, 1.0f / 60);
    // The middle body wears the other team's colour.
    AddHumanoidParts(meshes, body, TeamColor(i == 1 ? Team::RGF : Team::Marines), parts);
    // Remembers a point slightly above the chest bone in world space, which is projected to the
    // screen later to find the pixel to test.
    chests.push_back(body.BoneAt(Bone::Chest).position + Vec3{0, 0.12f, 0});
  }
  Camera camera;
  camera.position = ground + Vec3{0.4f, 1.5f, -3.6f};
  camera.rotation = Quat::LookRotation((ground + Vec3{0, 0.8f, 0} - camera.position).Normalized());
  camera.fieldOfView = 60;
  // The parts have to be handed over before RenderFrame, which draws the frame that ReadPixels
  // then returns.
  for (const ModelPart& part : parts) renderer_->Draw(part.mesh, SurfaceLook::Plain, part.instance);
  renderer_->RenderFrame(camera, {}, window_->Width(), window_->Height());
  EXPECT_EQ(renderer_->TakeErrors(), "");
  const ScreenImage image = window_->ReadPixels();
  EXPECT_TRUE(KeepPicture(image, "anim-bodies.png"));

  // Each chest is on screen in its body's colour, not the scenery's; the crouched one lower.
  std::vector<float> heights;
  for (const Vec3 chest : chests) {
    const auto at = camera.WorldToScreen(chest, image.width, image.height);
    ASSERT_TRUE(at);
    heights.push_back(at->y);
    const Rgb seen = PixelAt(image, static_cast<int>(at->x), static_cast<int>(at->y));
    // Looks 60 rows higher in the same column, where the scenery should show. The row is held at 0
    // so that a body near the top can't lead outside the image.
    const Rgb beside = PixelAt(image, static_cast<int>(at->x), std::max(0, static_cast<int>(at->y) - 60));
    EXPECT_TRUE(Differs(seen, beside)) << at->x << "," << at->y;
  }
  // The crouched chest must be more than 10 pixels lower than the walking one, so a pose that was
  // ignored would fail here.
  EXPECT_GT(heights[1], heights[0] + 10);  // screen y grows downwards
}

TEST_F(AnimatedBodiesTest, TheFirstPersonWeaponFollowsItsReloadClip) {
  const MapData map = *LoadMapData(BRIMHOLD_SOURCE_DIR "/data/maps/" + std::string(*MapFileName("Urban"))).map;
  UploadMapGeometry(*renderer_, map);
  const ShapeMeshes meshes = ShapeMeshes::Upload(*renderer_);
  Camera camera;
  camera.position = map.spawnPoints.front() + Vec3{0, 1.6f, 0};
  camera.fieldOfView = 60;
  const Clip* reload = AnimationLibrary::FindIn(AnimationLibrary::Current().firstPerson, "Reload");
  ASSERT_TRUE(reload);
  std::vector<FirstPersonPose> shown;
  // Draws the clip's starting pose and a later one, and keeps both views for the comparison after
  // the loop.
  for (const float at : {0.0f, 1.0f}) {
    const Pose pose = reload->Sample(at);
    FirstPersonPose view;
    // Only the clip's offset and the turn of its weapon joint reach the view.
    view.offset = pose.offset;
    view.turn = pose.turns[ViewWeaponJoint];
    std::vector<ModelPart> parts;
    AddFirstPersonParts(meshes, camera, view, {0.3f, 0.32f, 0.26f, 1}, parts);
    for (const ModelPart& part : parts) renderer_->Draw(part.mesh, SurfaceLook::Plain, part.instance);
    renderer_->RenderFrame(camera, {}, window_->Width(), window_->Height());
    EXPECT_EQ(renderer_->TakeErrors(), "");
    const ScreenImage image = window_->ReadPixels();
    if (at > 0) EXPECT_TRUE(KeepPicture(image, "anim-first-person-reload.png"));
    shown.push_back(view);
  }
  // Turned on its side and brought in towards the middle to change the magazine.
  EXPECT_GT(Vec3::Angle(shown[1].turn * Vec3::Up(), shown[0].turn * Vec3::Up()), 20);
  // The turn is checked above and the movement here: the muzzle must shift by more than 0.05 along
  // x.
  EXPECT_LT(FirstPersonMuzzle(camera, shown[1]).x, FirstPersonMuzzle(camera, shown[0]).x - 0.05f);
}

// Three clients in Urban over a real server; client a's player is killed by b and a's view
// follows the kill camera.
class KillCameraViewTest : public MatchFixture {
protected:
  // The window comes first, so a machine without GL skips before the match is set up. Each client
  // deploys before the next one joins, and the last second gives all three time to see each other.
  void SetUp() override {
    std::string error;
    window_ = OpenPictureWindow(&error);
    if (!window_) GTEST_SKIP() << "no GL context here: " << error;
    renderer_ = Renderer::Create(window_->IsEs(), RenderQualityLevel(2), &error);
    ASSERT_TRUE(renderer_) << error;
    MatchFixture::SetUp();
    a_ = &Host("a", "Urban");
    Deploy(*a_);
    b_ = &Guest("b", "Urban");
    Deploy(*b_);
    c_ = &Guest("c", "Urban");
    Deploy(*c_);
    Seconds(1);
  }

  // Gives the client 2.5 seconds before deploying, then runs frames until its own player exists,
  // since the spawn doesn't happen at once.
  void Deploy(TestClient& c) {
    Seconds(2.5);
    // With runs the code as this client, so Instance() and LocalPlayer() find its objects and not
    // another client's. It passes on a return value, hence the 0.
    c.With([](NetworkService&) {
      DeployMenu::Instance()->Deploy();
      return 0;
    });
    ASSERT_TRUE(
        FramesUntil([&] { return c.With([](NetworkService&) { return NetworkPlayer::LocalPlayer() != nullptr; }); }));
  }

  TestClient* a_ = nullptr;
  TestClient* b_ = nullptr;
  TestClient* c_ = nullptr;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
};

TEST_F(KillCameraViewTest, AfterItsWaitTheCameraLeavesTheBodyAndOrbitsTheKiller) {
  // The actor number is asked of b itself, and a's player then dies with that number as its
  // killer.
  const int killer = b_->With([](NetworkService& n) { return n.LocalActorNumber(); });
  a_->With([&](NetworkService&) {
    NetworkPlayer::LocalPlayer()->GetComponent<damage::PlayerDamageHandler>()->Die(killer, false, 0);
    return 0;
  });
  // Looks the camera up anew on each call instead of keeping a pointer across frames; it is null
  // while there is none.
  const auto killCam = [&] { return a_->With([](NetworkService&) { return FindObjectOfType<KillCam>(); }); };
  ASSERT_TRUE(FramesUntil([&] { return killCam() && killCam()->isActiveAndEnabled(); }));
  EXPECT_TRUE(killCam()->isWait);
  // While it waits, the camera still hangs on a parent; three seconds later it must have none and
  // be watching b.
  EXPECT_TRUE(killCam()->transform().parent());
  Seconds(3);
  ASSERT_TRUE(killCam());
  EXPECT_FALSE(killCam()->isWait);
  EXPECT_FALSE(killCam()->transform().parent());  // it has left the body
  EXPECT_EQ(killCam()->WatchedActor(), killer);

  a_->With([&](NetworkService&) {
    // Built inside a's context, so that CurrentCamera picks a's camera. The distance check shows
    // that this is the kill camera.
    WorldView view(*renderer_, BRIMHOLD_SOURCE_DIR "/data/maps");
    const Camera camera = view.CurrentCamera();
    EXPECT_LT(Vec3::Distance(camera.position, killCam()->transform().position()), 1e-4f);
    view.Draw(window_->Width(), window_->Height());
    EXPECT_EQ(renderer_->TakeErrors(), "");
    const ScreenImage image = window_->ReadPixels();
    EXPECT_TRUE(KeepPicture(image, "anim-kill-camera.png"));
    // The killer is in front of the camera, on screen.
    const Vec3 body = PlayerStats::Find(killer)->transform().position();
    const auto at = camera.WorldToScreen(body, image.width, image.height);
    // ASSERT_TRUE can't be used here: it expands to a plain return, which doesn't fit a lambda
    // that returns an int. The if keeps an empty result from being read.
    EXPECT_TRUE(at);
    if (at) {
      EXPECT_GT(at->x, 0);
      EXPECT_LT(at->x, image.width);
    }
    return 0;
  });
}

}  // namespace
}  // namespace brimhold::testing
