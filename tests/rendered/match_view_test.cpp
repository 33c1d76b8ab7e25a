/*
 * Checks that what other clients do shows in client a's picture: their bodies stand where the
 * network puts them, and a shot fired by b appears as live effects. Setup opens the window, starts
 * the match and deploys the players one after another, then waits until a holds both remote
 * copies. Code runs through With on the client whose world it needs; the drawing is done in a's
 * world, using a renderer that the fixture owns.
 */
#include "../match/match_fixture.h"
#include "net/network_player.h"
#include "platform/engine/object_registry.h"
#include "rendered/render_fixture.h"
#include "shop/deploy_menu.h"
#include "visuals/humanoid.h"
#include "visuals/world_view.h"

namespace brimhold::testing {
namespace {

// Three game clients in Urban over a real server; client a draws the match.
class MatchViewTest : public MatchFixture {
protected:
  void SetUp() override {
    std::string error;
    // Opened before the match starts, so a machine without a GL context skips the test without
    // starting a server or clients.
    window_ = OpenTestWindow(&error);
    if (!window_) GTEST_SKIP() << "no GL context here: " << error;
    renderer_ = Renderer::Create(window_->IsEs(), RenderQualityLevel(1), &error);
    ASSERT_TRUE(renderer_) << error;
    MatchFixture::SetUp();
    a_ = &Host("a", "Urban");
    Deploy(*a_);
    b_ = &Guest("b", "Urban");
    TestClient& b = *b_;
    Deploy(b);
    TestClient& c = Guest("c", "Urban");
    Deploy(c);
    ASSERT_TRUE(FramesUntil([&] { return RemotesOnA().size() == 2; }));
    Seconds(1);  // the remote copies settle where the streams put them
  }

  // Returns once the client has a local player of its own. A failed ASSERT here leaves only this
  // helper, not the SetUp that called it.
  void Deploy(TestClient& c) {
    Seconds(2.5);
    c.With([](NetworkService&) {
      DeployMenu::Instance()->Deploy();
      return 0;
    });
    ASSERT_TRUE(
        FramesUntil([&] { return c.With([](NetworkService&) { return NetworkPlayer::LocalPlayer() != nullptr; }); }));
  }

  // Hands back positions rather than pointers, so nothing from a's world is used outside With.
  std::vector<Vec3> RemotesOnA() {
    return a_->With([](NetworkService&) {
      std::vector<Vec3> at;
      for (const NetworkPlayer* player : FindObjectsOfType<NetworkPlayer>())
        if (!player->IsMine()) at.push_back(player->transform().position());
      return at;
    });
  }

  TestClient* a_ = nullptr;
  TestClient* b_ = nullptr;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
};

TEST_F(MatchViewTest, TheOtherPlayersAreDrawnWhereTheirStreamsPutThem) {
  a_->With([&](NetworkService&) {
    WorldView view(*renderer_, BRIMHOLD_SOURCE_DIR "/data/maps");
    // White ambient light and a black sun leave each surface at its own colour, so the pixel can
    // be compared with the team colour directly.
    view.lighting.ambient = {1, 1, 1, 1};
    view.lighting.sunColor = {0, 0, 0, 1};
    const Color body = TeamColor(Team::All);  // free-for-all
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 * 255 = 127.5 becomes 128.
    const Rgb expected{static_cast<int>(body.r * 255 + 0.5f), static_cast<int>(body.g * 255 + 0.5f),
                       static_cast<int>(body.b * 255 + 0.5f)};
    for (const NetworkPlayer* player : FindObjectsOfType<NetworkPlayer>()) {
      if (player->IsMine()) continue;
      // Four metres in front of the player's chest, looking at it.
      const Vec3 chest = player->transform().position() + Vec3{0, 0.3f, 0};
      const Vec3 facing = player->transform().rotation() * Vec3::Forward();
      Camera camera;
      // The height is dropped from the facing so the camera stays level with the chest. A player
      // facing +Z gets the camera four units further along +Z, looking back.
      camera.position = chest + Vec3{facing.x, 0, facing.z}.Normalized() * 4;
      camera.rotation = Quat::LookRotation((chest - camera.position).Normalized());
      view.DrawFrom(camera, window_->Width(), window_->Height());
      EXPECT_EQ(renderer_->TakeErrors(), "");
      const ScreenImage image = window_->ReadPixels();
      const auto at = camera.WorldToScreen(chest, image.width, image.height);
      // EXPECT with an if instead of ASSERT, because ASSERT returns without a value and this
      // lambda returns an int.
      EXPECT_TRUE(at);
      if (at) {
        EXPECT_TRUE(Near(PixelAt(image, static_cast<int>(at->x), static_cast<int>(at->y)), expected, 4));
      }
      EXPECT_LT(renderer_->LastFrame().drawCalls, 20);
    }
    return 0;
  });
}

TEST_F(MatchViewTest, AnotherPlayersShotFlashesAndLeavesATracer) {
  const int shooter = b_->With([](NetworkService& n) { return n.LocalActorNumber(); });
  b_->With([](NetworkService&) {
    NetworkPlayer::LocalPlayer()->SwitchWeapon(3);
    return 0;
  });
  // Looks the copy up afresh on each call and gives null while a has none, which is why the wait
  // below tests the player before asking for its weapon.
  const auto remoteShooter = [&] {
    return a_->With([&](NetworkService&) -> NetworkPlayer* {
      for (NetworkPlayer* player : FindObjectsOfType<NetworkPlayer>())
        if (player->OwnerActor() == shooter) return player;
      return nullptr;
    });
  };
  ASSERT_TRUE(FramesUntil([&] { return remoteShooter() && remoteShooter()->CurrentWeapon(); }));

  // One view serves both draws, so effects started by the shot can be counted against the earlier
  // picture.
  auto view = a_->With(
      [&](NetworkService&) { return std::make_unique<WorldView>(*renderer_, BRIMHOLD_SOURCE_DIR "/data/maps"); });
  const auto draw = [&] {
    return a_->With([&](NetworkService&) {
      view->DrawFrom(view->CurrentCamera(), window_->Width(), window_->Height());
      return view->effects().Live();
    });
  };
  // The baseline: with no effects alive yet, those counted after the shot come from it.
  EXPECT_EQ(draw(), 0u);
  b_->With([](NetworkService&) {
    const Transform& body = NetworkPlayer::LocalPlayer()->transform();
    NetworkPlayer::LocalPlayer()->FireOverNetwork({}, 29, 90, body.position(), body.rotation(), 1);
    return 0;
  });
  // Waits on a's copy of the shooter, not on b, so the shot has crossed the network before the
  // second draw.
  ASSERT_TRUE(FramesUntil([&] { return remoteShooter()->CurrentWeapon()->ShotsFired() == 1; }));
  EXPECT_GE(draw(), 2u);  // the flash and the tracer
  EXPECT_EQ(renderer_->TakeErrors(), "");
  // The view is a local made in a's world, so it is released there instead of at the end of the
  // test body.
  a_->With([&](NetworkService&) {
    view.reset();
    return 0;
  });
}

}  // namespace
}  // namespace brimhold::testing
