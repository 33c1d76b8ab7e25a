/*
 * Spawns an explosion from the projectile pools on the Urban map and draws it twice, early and
 * three seconds later, telling fire from smoke by the colour of one pixel each time. The fixture
 * registers the templates and builds the scene first, and the test skips where no window can be
 * opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "../platform/engine/engine_fixture.h"
#include "content/map_scene.h"
#include "equipment/item_instantiator.h"
#include "platform/engine/game_object.h"
#include "rendered/render_fixture.h"
#include "rules/map_data.h"
#include "visuals/world_view.h"
#include "weapons/explosion.h"
#include "weapons/projectile_pools.h"
#include "weapons/projectile_templates.h"

namespace brimhold::testing {
namespace {

// An explosion on the Urban map, seen from a few metres away; the frame is kept as explosion.png.
class ExplosionViewTest : public EngineTest {
protected:
  void SetUp() override {
    std::string error;
    window_ = OpenTestWindow(&error);
    if (!window_) GTEST_SKIP() << "no GL context here: " << error;
    renderer_ = Renderer::Create(window_->IsEs(), RenderQualityLevel(2), &error);
    ASSERT_TRUE(renderer_) << error;
    // The templates have to be registered before SpawnPooled can find an object by its name.
    RegisterProjectileTemplates();
    RegisterKitTemplates();
    map_ = *LoadMapData(BRIMHOLD_SOURCE_DIR "/data/maps/urban.json").map;
    BuildMapScene(map_);
  }

  ScreenImage Draw(const Camera& camera) {
    // Each call builds a new view and drops the previous one.
    view_.emplace(*renderer_, BRIMHOLD_SOURCE_DIR "/data/maps");
    view_->DrawFrom(camera, window_->Width(), window_->Height());
    EXPECT_EQ(renderer_->TakeErrors(), "");
    return window_->ReadPixels();
  }

  MapData map_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  // Declared last, so the view is destroyed before the renderer and the window.
  std::optional<WorldView> view_;
};

TEST_F(ExplosionViewTest, AnExplosionIsAFireballThatTurnsToSmoke) {
  const Vec3 ground = map_.spawnPoints.front();
  const Vec3 blastAt = ground + Vec3{0, 0.1f, 8};
  SpawnPooled("Explosion", blastAt, Quat::Identity());
  // The kit and the grenade lie nearer the camera, left and right of the blast; no check reads
  // them, they only appear in the picture.
  SpawnPooled("MedKit", ground + Vec3{-1.2f, 0.3f, 3.5f}, Quat::Euler(0, 30, 0));
  SpawnPooled("Grenade", ground + Vec3{0.8f, 0.1f, 3}, Quat::Identity());
  // At the 50 frames a second implied by the later wait, this is about a quarter of a second.
  Frames(12);
  Camera camera;
  camera.position = ground + Vec3{0, 1.7f, 0};
  camera.rotation = Quat::LookRotation((blastAt + Vec3{0, 1.2f, 0} - camera.position).Normalized());
  const ScreenImage fire = Draw(camera);
  EXPECT_TRUE(KeepPicture(fire, "explosion.png"));
  const auto centre = camera.WorldToScreen(blastAt + Vec3{0, 0.6f, 0}, fire.width, fire.height);
  ASSERT_TRUE(centre);
  const Rgb flame = PixelAt(fire, static_cast<int>(centre->x), static_cast<int>(centre->y));
  EXPECT_GT(flame.r, 200);
  // Red well above blue rules out white or grey, which would pass the brightness check alone.
  EXPECT_GT(flame.r, flame.b + 80);

  Frames(150);  // three seconds on: smoke rising
  const ScreenImage smoke = Draw(camera);
  const auto cloud = camera.WorldToScreen(blastAt + Vec3{0, 2.5f, 0}, smoke.width, smoke.height);
  ASSERT_TRUE(cloud);
  const Rgb grey = PixelAt(smoke, static_cast<int>(cloud->x), static_cast<int>(cloud->y));
  // Red and blue close together mean grey, and the limit of 160 keeps out anything bright.
  EXPECT_LT(std::abs(grey.r - grey.b), 40);
  EXPECT_LT(grey.r, 160);
}

}  // namespace
}  // namespace brimhold::testing
