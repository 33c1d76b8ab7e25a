// The match HUD drawn over the match in a window: client a plays with b and c in Urban.
// The HUD in play, the scoreboard, the pause screen and the round-end screen are kept as
// pictures in the build folder at a phone's and a desktop's size.

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "../match/match_fixture.h"
#include "controls/default_bindings.h"
#include "damage/damage_manager.h"
#include "hud/chat_canvas.h"
#include "hud/crosshair_canvas.h"
#include "hud/fp_canvas.h"
#include "hud/kill_feed_manager.h"
#include "hud/name_tags.h"
#include "hud/round_end_canvas.h"
#include "hud/scoreboard.h"
#include "match/event_handler.h"
#include "match/player_stats.h"
#include "match/round_timer.h"
#include "net/network_player.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/object_registry.h"
#include "platform/input_device/event_pump.h"
#include "rendered/render_fixture.h"
#include "shop/deploy_menu.h"
#include "visuals/world_view.h"
#include "voting/room_chat.h"
#include "window_ui.h"

namespace brimhold::testing {
namespace {

// Only client a gets a window. Whatever works with a's own input, scene or UI is created, used and
// destroyed inside a_->With, where Current() and Instance() give a's objects; the window and the
// renderer are handled outside it.
class HudWindow : public MatchFixture {
protected:
  void SetUp() override {
    // Set before the base SetUp runs, so the flag is already in place for whatever that setup does
    // with it.
    armed_ = true;
    MatchFixture::SetUp();
    a_ = &Host("a", "Urban");
    b_ = &Guest("b", "Urban");
    c_ = &Guest("c", "Urban");
    // The deploy menu opens two seconds into the match, so the wait has to be longer than that
    // before Deploy is called on it.
    Seconds(2.5);
    for (TestClient* client : {a_, b_, c_}) {
      client->With([](NetworkService&) {
        DeployMenu::Instance()->Deploy();
        return 0;
      });
    }
    // Waits until a's scene holds both other players. Its own player adds 0 and b and c add 1
    // each, so the sum stops at 2; FacingB needs b's player to be there.
    ASSERT_TRUE(FramesUntil([&] {
      return a_->With([](NetworkService&) {
        int remotes = 0;
        for (const NetworkPlayer* player : FindObjectsOfType<NetworkPlayer>()) remotes += !player->IsMine();
        return remotes == 2;
      });
    }));
    Seconds(1);
  }

  // The window goes first, because its view, UI and pump have to be released inside a's client
  // while the match still runs.
  void TearDown() override {
    CloseWindow();
    MatchFixture::TearDown();
  }

  // Releases in reverse order of dependence: the view and UI before the pump and renderer they
  // were given, and the window last. a_ is still null if SetUp stopped early, and resetting empty
  // pointers does nothing, so this can run at any time and more than once.
  void CloseWindow() {
    if (a_)
      a_->With([&](NetworkService&) {
        view_.reset();
        ui_.reset();
        pump_.reset();
        return 0;
      });
    renderer_.reset();
    window_.reset();
  }

  // Closes any earlier window first, so a test can call this again with another size. Returns
  // false if the window, the renderer or the UI cannot be started. The bindings are empty by
  // default; a test that works the keyboard passes the device bindings.
  bool OpenWindow(int width, int height, InputBindings bindings = {}) {
    std::string error;
    CloseWindow();
    window_ = Window::Open({width, height, false, false, 0, "test"}, &error);
    if (!window_) return false;
    renderer_ = Renderer::Create(window_->IsEs(), RenderQualityLevel(1), &error);
    if (!renderer_) return false;
    return a_->With([&](NetworkService&) {
      pump_ = std::make_unique<EventPump>(VirtualInput::Current(), std::move(bindings), false);
      view_ = std::make_unique<WorldView>(*renderer_, BRIMHOLD_SOURCE_DIR "/data/maps");
      ui_ = std::make_unique<WindowUi>();
      return ui_->Start(*pump_, &error);
    });
  }

  // A camera six units from b at eye height, looking at b with c in view if it can be.
  Camera FacingB() {
    // The camera stands on the line from b towards a. With b at (3, 1, 0) and a at (3, 1, 4), back
    // is (0, 0, 1), the camera sits at (3, 1.8, 6) and looks at (3, 1.4, 0).
    return a_->With([&](NetworkService&) {
      const Vec3 target = PlayerStats::Find(b_->net->LocalActorNumber())->transform().position();
      const Vec3 from = a_->With([](NetworkService&) { return NetworkPlayer::LocalPlayer()->transform().position(); });
      Vec3 back = from - target;
      // Dropping the height keeps the camera's distance horizontal even when a and b stand on
      // different levels.
      back.y = 0;
      // Players at almost the same spot give no usable direction, so a fixed one is taken instead
      // of normalizing a vector near zero.
      back = back.Magnitude() > 0.1f ? back.Normalized() : Vec3{0, 0, -1};
      Camera camera;
      camera.position = target + back * 6 + Vec3{0, 0.8f, 0};
      camera.rotation = Quat::LookRotation((target + Vec3{0, 0.4f, 0} - camera.position).Normalized());
      // The name tags get the same camera as the picture, so tags and scene agree.
      if (PlayerTagCanvas* tags = PlayerTagCanvas::Instance()) tags->camera = camera;
      return camera;
    });
  }

  // Advances every client by one frame, then draws the world and the UI over it. Pass withUi as
  // false for the same view without the UI, to compare with. Queued device events are not read
  // here, so a test that pushes some must pump them itself.
  ScreenImage Draw(const Camera& camera, bool withUi = true) {
    Frame();
    return a_->With([&](NetworkService&) {
      pump_->SetScreenSize(window_->Width(), window_->Height());
      view_->DrawFrom(camera, window_->Width(), window_->Height());
      if (withUi) ui_->Draw(*window_, static_cast<float>(kFrame));
      EXPECT_EQ(renderer_->TakeErrors(), "");
      return window_->ReadPixels();
    });
  }

  // Fills only a's feed, by calling its manager directly. The entries cover two different players,
  // b on both sides, and a text with NoKillerID in place of a second player.
  void FillFeed() {
    const int a = a_->net->LocalActorNumber(), b = b_->net->LocalActorNumber(), c = c_->net->LocalActorNumber();
    a_->With([&](NetworkService&) {
      KillFeedManager& feed = *KillFeedManager::Instance();
      feed.AddItem(c, "AK-47", b);
      feed.AddItem(a, "M4A1", c);
      feed.AddItem(b, "", b);
      feed.AddItem(a, "took the RGF flag", KillFeedManager::NoKillerID);
      return 0;
    });
  }

  TestClient* a_ = nullptr;
  TestClient* b_ = nullptr;
  TestClient* c_ = nullptr;
  // Declared in order of dependence, so plain destruction would also release the UI first and the
  // window last.
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<EventPump> pump_;
  std::unique_ptr<WorldView> view_;
  std::unique_ptr<WindowUi> ui_;
};

TEST_F(HudWindow, TheCrosshairAndTheNameTagsAreDrawnOverTheMatch) {
  if (!OpenWindow(kTestWidth * 2, kTestHeight * 2)) GTEST_SKIP() << "no GL context here";
  const Camera camera = FacingB();
  Draw(camera);
  // The same camera without and then with the UI, so a difference at a HUD pixel comes from the
  // UI.
  const ScreenImage bare = Draw(camera, false);
  const ScreenImage shown = Draw(camera);
  const Vec2 arm = a_->With([](NetworkService&) { return CrosshairCanvas::Instance()->top->rect().Center(); });
  // Near needs all three channels within the tolerance, so this passes once a single channel
  // differs by more than 10.
  EXPECT_FALSE(Near(PixelAt(shown, static_cast<int>(arm.x), static_cast<int>(arm.y)),
                    PixelAt(bare, static_cast<int>(arm.x), static_cast<int>(arm.y)), 10));
  // At least one and not two, because c may be out of view.
  EXPECT_GE(a_->With([](NetworkService&) { return PlayerTagCanvas::Instance()->shownTags(); }), 1u);
}

// What a player does at the keyboard, through the window's events.
void PressKey(SDL_Scancode code, SDL_Keycode sym) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  }
}

// Sends the text as one input event. snprintf cuts a text longer than the event's fixed buffer and
// still terminates it.
void Type(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
  SDL_PushEvent(&e);
}

TEST_F(HudWindow, ChatLinesAreDrawnOverTheMatchAndReturnOpensTheInput) {
  if (!OpenWindow(kTestWidth * 2, kTestHeight * 2, DefaultDeviceBindings())) GTEST_SKIP() << "no GL context here";
  const Camera camera = FacingB();
  // Pumps before Draw, so that events queued by the test are read before the frame that is then
  // drawn.
  auto step = [&] {
    a_->With([&](NetworkService&) {
      pump_->Pump();
      return 0;
    });
    Draw(camera);
  };
  // Created inside a's client to capture a's log, and before b sends, so the chat line cannot be
  // missed. It is released inside a's client too.
  std::unique_ptr<LogCapture> log = a_->With([](NetworkService&) { return std::make_unique<LogCapture>(); });
  b_->With([](NetworkService&) {
    RoomChat::Instance()->input = "hello there";
    RoomChat::Instance()->SendMessage();
    return 0;
  });
  // The line travels from b to a over the network, so its arrival takes an unknown number of
  // frames.
  ASSERT_TRUE(
      FramesUntil([&] { return a_->With([](NetworkService&) { return !RoomChat::Instance()->Messages().empty(); }); }));
  step();
  a_->With([&](NetworkService&) {
    const ChatCanvas& chat = *ChatCanvas::Instance();
    EXPECT_TRUE(chat.chatText->ActiveInHierarchy());
    EXPECT_NE(chat.chatText->text().find("hello"), std::string::npos) << chat.chatText->text();
    EXPECT_FALSE(chat.inputField->ActiveInHierarchy()) << "the input waits for the chat key";
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Chat [b]: hello there"));
    EXPECT_FALSE(log->Contains("<color"));
    // The cast gives null for another kind of audio output, and the check below then fails instead
    // of reading through null.
    const auto* sounds = dynamic_cast<const RecordingAudioOutput*>(&AudioOutput::Current());
    EXPECT_TRUE(sounds &&
                std::ranges::any_of(sounds->Played(), [](const PlayedSound& s) { return s.clip == "chat-click"; }));
    log.reset();
    return 0;
  });

  PressKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
  step();
  ASSERT_TRUE(a_->With([](NetworkService&) { return ChatCanvas::Instance()->inputField->isFocused(); }))
      << "Return opens the chat with its input focused";
  // Typed only once the field is known to have focus; the second Return then sends the line and
  // hides the input.
  Type("gg");
  step();
  PressKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
  step();
  EXPECT_FALSE(a_->With([](NetworkService&) { return ChatCanvas::Instance()->inputField->ActiveInHierarchy(); }));
  EXPECT_TRUE(FramesUntil([&] {
    return b_->With([](NetworkService&) {
      const auto& lines = RoomChat::Instance()->Messages();
      // Only the end is compared, so whatever stands before the sender's closing bracket does not
      // matter.
      return std::ranges::any_of(lines, [](const std::string& line) { return line.ends_with("]: gg"); });
    });
  })) << "the typed line reached the other players";
}

TEST_F(HudWindow, ScreenshotsOfTheHudAndItsScreens) {
  FillFeed();
  // b hits a from where b stands: the tint, the health and the damage direction show.
  b_->With([&](NetworkService& n) {
    const Vec3 from = NetworkPlayer::LocalPlayer()->transform().position();
    DamageManager::Instance()->SyncPlayerDamage(45, n.FindPlayer(a_->net->LocalActorNumber()), 3, from, false);
    return 0;
  });
  // Gives the hit time to reach a before the first picture.
  Frames(10);
  for (auto [width, height] : {std::pair{2340, 1080}, std::pair{1280, 720}}) {
    ASSERT_TRUE(OpenWindow(width, height));
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const Camera camera = FacingB();
    // The first frames at the new size are thrown away, so the picture kept is the fourth.
    for (int i = 0; i < 3; ++i) Draw(camera);
    EXPECT_TRUE(KeepPicture(Draw(camera), "hud-play-" + size + ".png"));
    a_->With([](NetworkService&) {
      ScoreboardCanvas::Instance()->Show();
      return 0;
    });
    EXPECT_TRUE(KeepPicture(Draw(camera), "hud-scoreboard-" + size + ".png"));
    // The scoreboard is closed before the pause opens, so each picture shows one screen.
    a_->With([](NetworkService&) {
      ScoreboardCanvas::Instance()->Close();
      EventHandler::OnPauseToggleEvent(true);
      return 0;
    });
    EXPECT_TRUE(KeepPicture(Draw(camera), "hud-pause-" + size + ".png"));
    a_->With([](NetworkService&) {
      EventHandler::OnPauseToggleEvent(false);
      return 0;
    });
    // Runs a frame with the pause lifted before the next size opens or the round ends.
    Draw(camera);
  }
  const Camera camera = FacingB();  // the players are gone once the round ends
  a_->With([](NetworkService&) {
    RoundTimer::Instance()->SyncStateChange(RoundState::Countdown, true);
    return 0;
  });
  Seconds(1.5);
  // b presses the second row's button on its own round-end screen, while the pictures are still
  // taken from a.
  b_->With([](NetworkService&) {
    RoundEndCanvas::Instance()->rowButtons[1]->Press();
    return 0;
  });
  for (auto [width, height] : {std::pair{2340, 1080}, std::pair{1280, 720}}) {
    ASSERT_TRUE(OpenWindow(width, height));
    // Reuses the camera taken before the round ended, since FacingB would look up players that no
    // longer exist.
    for (int i = 0; i < 3; ++i) Draw(camera);
    EXPECT_TRUE(
        KeepPicture(Draw(camera), "hud-round-end-" + std::to_string(width) + "x" + std::to_string(height) + ".png"));
  }
}

}  // namespace
}  // namespace brimhold::testing
