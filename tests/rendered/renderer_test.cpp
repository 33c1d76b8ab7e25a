/*
 * Renders known scenes into a small window and checks the pixels read back, the GL errors and the
 * draw counts. Each test opens its own renderer, queues boxes or uploads a map, renders once per
 * camera and then samples the image. The box tests use flat light so that colours can be compared
 * directly, and find their sample points with the camera's own projection. The map test cannot
 * know exact colours, so it counts how many different ones appear.
 */
#include <set>
#include <tuple>

#include "rendered/render_fixture.h"
#include "rules/map_data.h"
#include "visuals/map_geometry.h"

namespace brimhold {
namespace {

using testing::Near;
using testing::PixelAt;
using testing::Rgb;

// Light that shows every surface at exactly its colour.
SceneLighting FlatLight() {
  SceneLighting flat;
  // Full white ambient leaves a colour unchanged, and the black sun adds nothing to it.
  flat.ambient = {1, 1, 1, 1};
  flat.sunColor = {0, 0, 0, 1};
  return flat;
}

// The expected value is the same colour as the box's, in bytes from 0 to 255.
struct KnownBox {
  Vec3 center;
  Color color;
  Rgb expected;
};

class RendererTest : public testing::RenderedTest {};

TEST_F(RendererTest, BoxesLandWhereTheProjectionPutsThemInTheirColours) {
  Open(0);
  const KnownBox boxes[] = {
      {{0, 0, 10}, {1, 0, 0, 1}, {255, 0, 0}},
      {{-4, 1.5f, 12}, {0, 1, 0, 1}, {0, 255, 0}},
      {{5, -1, 15}, {0, 0, 1, 1}, {0, 0, 255}},
  };
  // One mesh and one look for all three boxes lets them share a single instanced draw, which the
  // count at the end relies on.
  const MeshHandle box = renderer_->AddMesh(BuildShape({MeshShape::Box}));
  for (const KnownBox& b : boxes)
    renderer_->Draw(box, SurfaceLook::Plain, {b.center, Quat::Identity(), Vec3::One(), b.color});
  Camera camera;
  camera.fieldOfView = 60;
  const ScreenImage image = Render(camera, FlatLight());
  ASSERT_EQ(renderer_->TakeErrors(), "");

  for (const KnownBox& b : boxes) {
    const auto center = camera.WorldToScreen(b.center, image.width, image.height);
    ASSERT_TRUE(center);
    EXPECT_TRUE(Near(PixelAt(image, static_cast<int>(center->x), static_cast<int>(center->y)), b.expected));
    // The near face's outer edge (no side face shows beyond it): just inside is the box,
    // just outside is not.
    const float side = b.center.x >= 0 ? 1 : -1;
    // The box is one unit wide, so its near face lies half a unit towards the camera. For the box
    // at (-4, 1.5, 12), side is -1, the edge point is (-4.5, 1.5, 11.5) and step is -2: x + 2 is
    // inside and x - 2 outside.
    const auto edge = camera.WorldToScreen(b.center + Vec3{0.5f * side, 0, -0.5f}, image.width, image.height);
    ASSERT_TRUE(edge);
    const int x = static_cast<int>(edge->x), y = static_cast<int>(center->y), step = static_cast<int>(2 * side);
    EXPECT_TRUE(Near(PixelAt(image, x - step, y), b.expected));
    EXPECT_FALSE(Near(PixelAt(image, x + step, y), b.expected, 60));
  }
  EXPECT_EQ(renderer_->LastFrame().drawCalls, 2);  // the sky, then the three boxes as one instanced draw
  // Three boxes of 12 triangles each; the sky's draw is not part of this count.
  EXPECT_EQ(renderer_->LastFrame().triangles, 36);
}

TEST_F(RendererTest, SurfaceLooksKeepTheirOwnColours) {
  Open(0);
  const MeshHandle box = renderer_->AddMesh(BuildShape({MeshShape::Box}));
  renderer_->Draw(box, SurfaceLook::Wood, {{-1.2f, 0, 6}});
  renderer_->Draw(box, SurfaceLook::Concrete, {{1.2f, 0, 6}});
  Camera camera;
  const ScreenImage image = Render(camera, FlatLight());
  // Samples the middle of the near face, at z = 6 - 0.5, on the centre row because box and camera
  // are at the same height.
  const Rgb wood = PixelAt(
      image, static_cast<int>(camera.WorldToScreen({-1.2f, 0, 5.5f}, image.width, image.height)->x), image.height / 2);
  const Rgb concrete = PixelAt(
      image, static_cast<int>(camera.WorldToScreen({1.2f, 0, 5.5f}, image.width, image.height)->x), image.height / 2);
  EXPECT_GT(wood.r, wood.b + 40);                    // brown
  EXPECT_LT(std::abs(concrete.r - concrete.b), 20);  // grey
}

// Looks at every 97th pixel and keeps 16 levels per channel, so slight shading does not count as a
// new colour: (200, 130, 40) and (205, 135, 45) both become (12, 8, 2).
std::set<std::tuple<int, int, int>> Colours(const ScreenImage& image) {
  std::set<std::tuple<int, int, int>> seen;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4 * 97)
    seen.insert({image.rgba[i] / 16, image.rgba[i + 1] / 16, image.rgba[i + 2] / 16});
  return seen;
}

TEST_F(RendererTest, EveryMapDrawsFromItsOverviewAndASpawnPoint) {
  Open(1);
  for (const std::string_view name : MapNames) {
    SCOPED_TRACE(std::string(name));
    const MapLoadResult loaded =
        LoadMapData(std::string(BRIMHOLD_SOURCE_DIR) + "/data/maps/" + std::string(*MapFileName(name)));
    ASSERT_TRUE(loaded.map) << loaded.error;
    UploadMapGeometry(*renderer_, *loaded.map);

    Camera overview;
    overview.position = loaded.map->overviewCamera.position;
    overview.rotation = loaded.map->overviewCamera.rotation;
    EXPECT_GT(Colours(Render(overview)).size(), 8u);
    EXPECT_EQ(renderer_->TakeErrors(), "");

    Camera eyes;
    eyes.position = loaded.map->spawnPoints.front() + Vec3{0, 1.7f, 0};
    // Looks level from the spawn point towards the map's origin: from x = 30, z = 40 the direction
    // is (-0.6, 0, -0.8).
    eyes.rotation = Quat::LookRotation(Vec3{-eyes.position.x, 0, -eyes.position.z}.Normalized());
    EXPECT_GT(Colours(Render(eyes)).size(), 4u);
    EXPECT_EQ(renderer_->TakeErrors(), "");
    // One draw for the sky and at most two for each surface look, however many pieces the map has.
    EXPECT_LE(renderer_->LastFrame().drawCalls, 1 + 2 * SurfaceLookCount);
  }
}

}  // namespace
}  // namespace brimhold
