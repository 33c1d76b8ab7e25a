#include <SDL.h>

#include <algorithm>

#include "../match/match_fixture.h"
#include "controls/touch_controls_overlay.h"
#include "net/network_player.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/object_registry.h"
#include "platform/input/input_action.h"
#include "platform/input_device/event_pump.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_toggle.h"
#include "rendered/render_fixture.h"
#include "shop/deploy_menu.h"
#include "ui_gallery_option.h"
#include "visuals/world_view.h"
#include "window_ui.h"

namespace brimhold::testing {
namespace {

// Half of 1920x1080 in each direction, so one pixel covers two UI units: pixel 50, 325 is unit
// 100, 650.
constexpr int kWidth = 960, kHeight = 540;

std::unique_ptr<Window> OpenUiWindow(std::string* error) {
  return Window::Open({kWidth, kHeight, false, false, 0, "test"}, error);
}

// Adding a half before the cast rounds instead of cutting off: 0.2 gives 51.5 and so 51, 0.6 gives
// 153.5 and so 153.
Rgb Scaled(float r, float g, float b) {
  return {static_cast<int>(r * 255 + 0.5f), static_cast<int>(g * 255 + 0.5f), static_cast<int>(b * 255 + 0.5f)};
}

// The widget gallery drawn by the window's UI layer, and the mouse working it.
class GalleryWindow : public EngineTest {
protected:
  void SetUp() override {
    std::string error;
    window_ = OpenUiWindow(&error);
    if (!window_) GTEST_SKIP() << "no GL context here: " << error;
    renderer_ = Renderer::Create(window_->IsEs(), RenderQualityLevel(1), &error);
    ASSERT_TRUE(renderer_) << error;
    pump_ = std::make_unique<EventPump>(VirtualInput::Current(), InputBindings{}, false);
    ASSERT_TRUE(ui_.Start(*pump_, &error)) << error;
    ShowUiGallery(UiSystem::Current());
  }

  ScreenImage Draw() {
    pump_->SetScreenSize(window_->Width(), window_->Height());
    pump_->Pump();
    Frames(1);
    renderer_->RenderFrame(Camera{}, SceneLighting{}, window_->Width(), window_->Height());
    ui_.Draw(*window_, 1 / 60.0f);
    EXPECT_EQ(renderer_->TakeErrors(), "");
    return window_->ReadPixels();
  }

  // Only queues the event; the next Draw delivers it. The position is cut to whole pixels.
  void MouseButton(Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<EventPump> pump_;
  WindowUi ui_;
};

TEST_F(GalleryWindow, TheGalleryIsDrawnOverTheFrameAtItsReferencePlaces) {
  const ScreenImage image = Draw();
  ASSERT_EQ(image.width, kWidth);
  // The solid and the rounded image of the images row: 1920x1080 units on half the pixels.
  EXPECT_TRUE(Near(PixelAt(image, 50, 325), Scaled(0.9f, 0.3f, 0.2f), 4));
  EXPECT_TRUE(Near(PixelAt(image, 120, 325), Scaled(0.2f, 0.6f, 0.9f), 4));
  // Between the widgets the gallery's dark background.
  const Rgb background = PixelAt(image, 940, 520);
  // The three channels together stay under 120, an average below 40 of 255 each.
  EXPECT_LT(background.r + background.g + background.b, 120);
}

// The atlas coordinates of every vertex of the frame's UI: a character drawn from outside
// the atlas (the replacement box) changes them.
std::vector<Vec2> AtlasCoordinates() {
  std::vector<Vec2> uvs;
  for (const UiVertex& vertex : UiSystem::Current().drawList().Vertices()) uvs.push_back(vertex.uv);
  return uvs;
}

TEST_F(GalleryWindow, CharactersNewToTheAtlasDrawOnTheFrameTheyFirstAppear) {
  Draw();  // the Greek, Cyrillic and Chinese lines appear on this first frame
  const std::vector<Vec2> first = AtlasCoordinates();
  Draw();
  const std::vector<Vec2> second = AtlasCoordinates();
  ASSERT_EQ(first.size(), second.size());
  int differing = 0;
  for (std::size_t i = 0; i < first.size(); ++i) differing += first[i].x != second[i].x || first[i].y != second[i].y;
  EXPECT_EQ(differing, 0) << "the first frame drew other glyphs than the next";
}

TEST_F(GalleryWindow, AMousePressOnAWidgetIsTheUisAndAToggleFlipsWithTheClick) {
  Draw();
  auto* toggle = dynamic_cast<UiToggle*>(UiSystem::Current().FindCanvas("Gallery")->root().Find("Off"));
  ASSERT_NE(toggle, nullptr);
  ASSERT_FALSE(toggle->isOn());
  const Vec2 at = toggle->rect().Center();
  MouseButton(SDL_MOUSEBUTTONDOWN, at);
  Draw();
  EXPECT_TRUE(pump_->MouseOnUi());
  MouseButton(SDL_MOUSEBUTTONUP, at);
  Draw();
  EXPECT_FALSE(pump_->MouseOnUi());
  EXPECT_TRUE(toggle->isOn());
}

// A match in Urban played by touch in a real window: the device events go through the
// window's pump to the UI's on-screen controls and on to the player.
class TouchMatchWindow : public MatchFixture {
protected:
  // The skip comes before the base's SetUp and before a_ is set. TearDown runs even after a skip,
  // which is why it tests a_ for null.
  void SetUp() override {
    std::string error;
    window_ = OpenUiWindow(&error);
    if (!window_) GTEST_SKIP() << "no GL context here: " << error;
    renderer_ = Renderer::Create(window_->IsEs(), RenderQualityLevel(1), &error);
    ASSERT_TRUE(renderer_) << error;
    MatchFixture::SetUp();
    a_ = &Player("a");
    a_->With([&](NetworkService& n) {
      MatchSceneSettings::Current().touchControls = true;
      RoomOptions options = RandomFreeForAllRoom(n.ServerTimestamp());
      options.properties.Set("LevelName", std::string("Urban"));
      return n.CreateRoom(kRoom, options);
    });
    ASSERT_TRUE(FramesUntil([&] { return InMatch(*a_, "Urban"); }));
    // The extra half second is slack, so that the menu's instance is there when Deploy is called
    // on it.
    Seconds(2.5);  // the deploy menu opens two seconds into the match
    a_->With([](NetworkService&) {
      DeployMenu::Instance()->Deploy();
      return 0;
    });
    ASSERT_TRUE(
        FramesUntil([&] { return a_->With([](NetworkService&) { return NetworkPlayer::LocalPlayer() != nullptr; }); }));
    // Made inside With because VirtualInput::Current() is asked for here and must be a's own: the
    // pump has to feed the input that a's player reads.
    a_->With([&](NetworkService&) {
      pump_ = std::make_unique<EventPump>(VirtualInput::Current(), InputBindings{}, false);
      view_ = std::make_unique<WorldView>(*renderer_, BRIMHOLD_SOURCE_DIR "/data/maps");
      EXPECT_TRUE(ui_.Start(*pump_, &error)) << error;
      return 0;
    });
  }
  void TearDown() override {
    // The view is released in a's context and before the base takes the match down, not later with
    // the other members.
    if (a_)
      a_->With([&](NetworkService&) {
        view_.reset();
        return 0;
      });
    MatchFixture::TearDown();
  }

  // One frame of every client, with a's devices read before and its window drawn after.
  ScreenImage WindowFrame(bool withUi = true) {
    // Pumped before the clients step, so a finger event pushed before this call already counts in
    // this frame.
    a_->With([&](NetworkService&) {
      pump_->SetScreenSize(kWidth, kHeight);
      pump_->Pump();
      return 0;
    });
    Frame();
    return a_->With([&](NetworkService&) {
      view_->Draw(window_->Width(), window_->Height());
      // Without this pass the image holds the scene alone, for comparing with a frame that has the
      // controls on it.
      if (withUi) ui_.Draw(*window_, static_cast<float>(kFrame));
      EXPECT_EQ(renderer_->TakeErrors(), "");
      return window_->ReadPixels();
    });
  }

  TouchControlsOverlay* Overlay() {
    return a_->With([](NetworkService&) { return FindObjectOfType<TouchControlsOverlay>(); });
  }
  // Needs a living local player; SetUp waits for one before a test starts.
  Vec3 Position() {
    return a_->With([](NetworkService&) { return NetworkPlayer::LocalPlayer()->transform().position(); });
  }
  // A finger event at a point of the window, in pixels from the top left.
  static void Finger(Uint32 type, Vec2 at) {
    // SDL gives finger positions as fractions of the window, so pixel 480 of 960 is sent as 0.5.
    // The touch and finger ids are the same in each call, which makes down, motion and up one
    // gesture.
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 42;
    e.tfinger.x = at.x / kWidth;
    e.tfinger.y = at.y / kHeight;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<EventPump> pump_;
  std::unique_ptr<WorldView> view_;
  WindowUi ui_;
  TestClient* a_ = nullptr;
};

TEST_F(TouchMatchWindow, TheControlsAreDrawnOverTheMatch) {
  WindowFrame();
  const ScreenImage bare = WindowFrame(false);
  const ScreenImage shown = WindowFrame();
  TouchControlsOverlay* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  // The knob, a light disc, at the joystick's centre: lighter than the scene under it.
  const Vec2 knob = overlay->knob()->rect().Center();
  const Rgb under = PixelAt(bare, static_cast<int>(knob.x), static_cast<int>(knob.y));
  const Rgb drawn = PixelAt(shown, static_cast<int>(knob.x), static_cast<int>(knob.y));
  EXPECT_GT(drawn.r, std::max(under.r, 130));
  EXPECT_GT(drawn.g, std::max(under.g, 130));
  EXPECT_GT(drawn.b, std::max(under.b, 130));
  // The fire button's crosshair icon is drawn; the middle of the screen is left clear.
  const Vec2 fire = overlay->ButtonWidget(InputAction::Fire)->rect().Center();
  EXPECT_FALSE(Near(PixelAt(shown, static_cast<int>(fire.x), static_cast<int>(fire.y)),
                    PixelAt(bare, static_cast<int>(fire.x), static_cast<int>(fire.y)), 10));
  EXPECT_TRUE(Near(PixelAt(shown, kWidth / 2, kHeight / 3), PixelAt(bare, kWidth / 2, kHeight / 3), 2));
}

TEST_F(TouchMatchWindow, AFingerPushingTheJoystickUpWalksThePlayerForward) {
  WindowFrame();
  TouchControlsOverlay* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  const Vec2 centre = overlay->joystickBase()->rect().Center();
  const Vec3 start = Position();
  const Vec3 forward =
      a_->With([](NetworkService&) { return NetworkPlayer::LocalPlayer()->transform().rotation() * Vec3::Forward(); });
  Finger(SDL_FINGERDOWN, centre);
  WindowFrame();
  Finger(SDL_FINGERMOTION, centre - Vec2{0, overlay->joystickBase()->rect().height});
  for (int i = 0; i < 100; ++i) WindowFrame();
  EXPECT_FLOAT_EQ(a_->With([](NetworkService&) { return VirtualInput::Current().GetAxis(InputAction::MoveY); }), 1);
  const Vec3 moved = Position() - start;
  EXPECT_GT(Vec3::Dot(Vec3{moved.x, 0, moved.z}, Vec3{forward.x, 0, forward.z}.Normalized()), 2.0f);
  Finger(SDL_FINGERUP, centre);
  WindowFrame();
  WindowFrame();
  EXPECT_FLOAT_EQ(a_->With([](NetworkService&) { return VirtualInput::Current().GetAxis(InputAction::MoveY); }), 0);
}

}  // namespace
}  // namespace brimhold::testing
