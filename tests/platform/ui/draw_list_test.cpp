/*
 * Widgets are placed on a canvas, laid out and drawn, and the resulting vertices, indices and clip
 * commands are checked without a graphics context. Layout comes before the first Draw, since it
 * settles the rectangles that the quads are built from. Two further tests cover glyph measuring
 * with system fonts and the renderer's start-up when GL functions cannot be loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/gles_ui_renderer.h"
#include "platform/ui/ui_fonts.h"
#include "platform/ui/ui_gallery.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace brimhold {
namespace {

using DrawList = testing::UiTest;

TEST_F(DrawList, ASolidImageIsOneQuadOfItsColourAtItsRect) {
  Put<UiImage>({100, 50, 200, 80}, "Solid", Color{1, 0, 0, 1});
  ui_.Layout();
  const UiDrawList& list = ui_.Draw();
  ASSERT_EQ(list.Vertices().size(), 4u);
  ASSERT_EQ(list.Indices().size(), 6u);
  // The bounds start inverted, so the first vertex replaces both and the result comes from the
  // vertices alone.
  Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  for (const UiVertex& v : list.Vertices()) {
    EXPECT_EQ(v.color, PackColor(1, 0, 0, 1));
    min = Vec2::Min(min, v.position);
    max = Vec2::Max(max, v.position);
  }
  EXPECT_EQ(min, (Vec2{100, 50}));
  // The rectangle is given as position and size, so its far corner is 100 + 200 = 300 by 50 + 80 =
  // 130.
  EXPECT_EQ(max, (Vec2{300, 130}));
  const auto commands = list.Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].clip, (UiRect{0, 0, 1920, 1080}));
}

TEST_F(DrawList, GroupOpacityFadesAndHidesWhatIsInside) {
  auto& group = Put<UiWidget>({0, 0, 500, 500}, "Group");
  group.alpha = 0.5f;
  Put<UiImage>(group, {0, 0, 10, 10}, "Half", Color{1, 1, 1, 1});
  ui_.Layout();
  EXPECT_EQ(ui_.Draw().Vertices()[0].color, PackColor(1, 1, 1, 0.5f));
  // Draw is called again without a new Layout, so changes to alpha and active have to take effect
  // at drawing time.
  group.alpha = 0;
  EXPECT_TRUE(ui_.Draw().Vertices().empty());
  // Opacity is restored first, so that only the inactive flag can be what hides the content.
  group.alpha = 1;
  group.active = false;
  EXPECT_TRUE(ui_.Draw().Vertices().empty());
}

TEST_F(DrawList, AScrollViewClipsItsContent) {
  auto& scroll = Put<UiScrollView>({10, 20, 300, 200}, "Scroll");
  // The row is 500 tall in a view of 200, so its content really does overflow the clip.
  scroll.content().Add<UiImage>("Row").layout.size.y = 500;
  ui_.Layout();
  const auto commands = ui_.Draw().Commands();
  ASSERT_GE(commands.size(), 2u);
  // The first command keeps the clip from outside the view; the second carries the view's own
  // rectangle.
  EXPECT_EQ(commands[1].clip, (UiRect{10, 20, 300, 200}));
}

TEST_F(DrawList, TextEmitsGlyphQuadsInItsColour) {
  auto& text = Put<UiText>({0, 0, 800, 60}, "Text", "<color=#00ff00>AB</color>");
  text.settings.size = 30;
  ui_.Layout();
  const UiDrawList& list = ui_.Draw();
  // Two glyphs of four vertices each; the colour markup sets their colour but adds no quads.
  EXPECT_EQ(list.Vertices().size(), 8u);
  for (const UiVertex& v : list.Vertices()) EXPECT_EQ(v.color, PackColor(0, 1, 0, 1));
}

TEST_F(DrawList, TheGalleryBuildsAndDrawsEveryKind) {
  BuildWidgetGallery(canvas_);
  ui_.Layout();
  for (const char* name : {"Wrapped", "Solid", "Rounded", "Button", "Disabled", "On", "Group", "Slider", "Dropdown",
                           "Empty", "Password", "Scroll", "NameTag"})
    EXPECT_NE(canvas_.root().Find(name), nullptr) << name;
  const UiDrawList& list = ui_.Draw();
  EXPECT_GT(list.Vertices().size(), 1000u);
  EXPECT_GE(list.Commands().size(), 3u);  // the screen, the scroll view, the input fields' clips
}

TEST(UiFonts, MeasuresWithTheSystemFontsAndAddsScriptsOnDemand) {
  UiFonts fonts;
  const GlyphStyle style{32};
  const float w = fonts.Advance('W', style), i = fonts.Advance('i', style);
  EXPECT_GT(w, i);
  // Advances scale with the font size, so size 64 measures twice as wide as 32.
  EXPECT_NEAR(fonts.Advance('W', {64}), 2 * w, 0.01f);
  // The remaining checks need a font with this character, so they are skipped on machines without
  // it.
  if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) GTEST_SKIP() << "no CJK font";
  const int before = fonts.generation();
  // The width is ignored here because this call only makes the missing script known. Refresh then
  // adds it and raises the generation, after which the real width can be measured.
  fonts.Advance(U'字', style);
  EXPECT_TRUE(fonts.Refresh());
  EXPECT_GT(fonts.generation(), before);
  EXPECT_GT(fonts.Advance(U'字', style), fonts.Advance('?', style) * 1.5f);  // its own glyph, not the fallback
  // Nothing new was requested since the last call, so there is no more work to report.
  EXPECT_FALSE(fonts.Refresh());
  EXPECT_GT(fonts.AtlasPixels().width, 0);
}

TEST(GlesUiRenderer, RefusesToStartWithoutItsGlFunctions) {
  GlesUiRenderer renderer;
  // The loader finds nothing, so Init fails on the first function it needs and names it in
  // error(). A null loader is refused as well.
  EXPECT_FALSE(renderer.Init([](const char*) -> void* { return nullptr; }));
  EXPECT_EQ(renderer.error(), "GL function missing: glEnable");
  EXPECT_FALSE(renderer.Init(nullptr));
}

}  // namespace
}  // namespace brimhold
