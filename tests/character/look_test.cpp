/*
 * Checks how swipes, sticks, the mouse and the gyroscope turn the player's view. LookHandler puts
 * yaw on the body and pitch on the camera, its child, so the two angles can be read separately. A
 * turn builds on the angles left by the one before, and tests that need a fresh start reset both
 * rotations and then call Init. The last test covers LocalPlayerLook, which sets the handler's
 * sensitivities from the weapon in hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "character/local_player_look.h"
#include "character/look_handler.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/game_object.h"

namespace brimhold::testing {
namespace {

class LookTest : public EngineTest {
protected:
  LookTest() {
    body_ = GameObject::Create("Body");
    camera_ = GameObject::Create("Camera", &body_->transform());
    handler_.Init(body_->transform(), camera_->transform());
  }

  void Turn(const LookInput& input) { handler_.LookRotation(body_->transform(), camera_->transform(), input); }
  static LookInput Stick(float x, float y) {
    LookInput input;
    input.controller = true;
    input.stickX = x;
    input.stickY = y;
    return input;
  }
  static LookInput Swipe(Vec2 moved, TouchPhase phase = TouchPhase::Moved) {
    LookInput input;
    input.touch = Touch{1, {}, moved, phase};
    // Swipes are scaled by the frame time and sticks are not: 10 units at sensitivity 2 over 0.5 s
    // turn 10 degrees, the same as a full stick at sensitivity 10.
    input.deltaTime = 0.5f;
    return input;
  }
  // Euler angles may come back as 350 instead of -10; DeltaAngle folds them around zero so that
  // left and up read as negative.
  float Yaw() const { return DeltaAngle(0, body_->transform().localEulerAngles().y); }
  float Pitch() const { return DeltaAngle(0, camera_->transform().localEulerAngles().x); }

  GameObject* body_ = nullptr;
  GameObject* camera_ = nullptr;
  LookHandler handler_;
};

TEST_F(LookTest, TheInvertFlagsSetTheDirectionOfSwipesAndSticks) {
  handler_.TouchXSensitivity = handler_.TouchYSensitivity = 2;
  handler_.GCXSensitivity = handler_.GCYSensitivity = 10;
  const struct {
    bool invertX, invertY;
    // Expected degrees for a swipe of (10, 10) and a stick at (1, 1). With invertX set the yaw
    // follows the input's sign, without it the yaw runs against it; the same holds for invertY and
    // the pitch.
    float yawPerSwipe, pitchPerSwipe, yawPerStick, pitchPerStick;
  } rows[] = {{true, false, 10, -10, 10, -10},
              {false, false, -10, -10, -10, -10},
              {true, true, 10, 10, 10, 10},
              {false, true, -10, 10, -10, 10}};
  for (const auto& row : rows) {
    LookInversion::Current() = {row.invertX, row.invertY};
    SCOPED_TRACE(::testing::Message() << row.invertX << row.invertY);
    // Init takes the current rotations as its starting point, so they are cleared first. Otherwise
    // the stick's turn would add to the swipe's.
    body_->transform().localRotation = camera_->transform().localRotation = Quat::Identity();
    handler_.Init(body_->transform(), camera_->transform());
    Turn(Swipe({10, 10}));
    EXPECT_NEAR(Yaw(), row.yawPerSwipe, 1e-3f);
    EXPECT_NEAR(Pitch(), row.pitchPerSwipe, 1e-3f);
    body_->transform().localRotation = camera_->transform().localRotation = Quat::Identity();
    handler_.Init(body_->transform(), camera_->transform());
    Turn(Stick(1, 1));
    EXPECT_NEAR(Yaw(), row.yawPerStick, 1e-3f);
    EXPECT_NEAR(Pitch(), row.pitchPerStick, 1e-3f);
  }
}

TEST_F(LookTest, TheMouseTurnsLikeASwipeAndAddsToTheOtherSources) {
  const struct {
    bool invertX, invertY;
    // The mouse turns 2 degrees a unit here: 3 across gives 6 and 2 up gives 4, with the signs set
    // by the flags.
    float yaw, pitch;
  } rows[] = {{true, false, 6, -4}, {false, true, -6, 4}};
  for (const auto& row : rows) {
    LookInversion::Current() = {row.invertX, row.invertY};
    body_->transform().localRotation = camera_->transform().localRotation = Quat::Identity();
    handler_.Init(body_->transform(), camera_->transform());
    LookInput mouse;
    mouse.mouseX = 3;
    mouse.mouseY = 2;  // up: looks up by default
    Turn(mouse);
    EXPECT_NEAR(Yaw(), row.yaw, 1e-3f);
    EXPECT_NEAR(Pitch(), row.pitch, 1e-3f);
  }
  LookInversion::Current() = {};
  handler_.GCXSensitivity = 3;
  LookInput both = Stick(1, 0);
  both.mouseX = 1;
  Turn(both);
  // The body was not reset after the last row, so its -6 remains. The default flags turn to the
  // positive side: 3 from the stick and 1 * 2 from the mouse, ending at -1.
  EXPECT_NEAR(Yaw(), -6 + 3 + 2, 1e-3f);
}

TEST_F(LookTest, OnlyAMovedTouchTurnsAndAllSourcesAddUp) {
  handler_.TouchXSensitivity = 2;
  Turn(Swipe({10, 0}, TouchPhase::Stationary));
  Turn(LookInput{});
  EXPECT_NEAR(Yaw(), 0, 1e-4f);
  handler_.GCXSensitivity = 3;
  handler_.GyXSensitivity = 4;
  LookInput all = Swipe({10, 0});
  all.controller = true;
  all.stickX = 1;
  all.gyroscope = true;
  all.rotationRate = {0, -1, 0};
  Turn(all);
  // The swipe gives 10 * 2 * 0.5 = 10, the stick 3 and the gyroscope 4. A negative rotation rate
  // about y turns to the positive side, and neither of the last two is scaled by the frame time.
  EXPECT_NEAR(Yaw(), 10 + 3 + 4, 1e-3f);
}

TEST_F(LookTest, ThePitchStopsAtTheLimitAndTheLookAnglePositiveDown) {
  handler_.GCYSensitivity = 30;
  // Each full stick down adds 30 degrees, so two reach 60 and two more would reach 120, past the
  // limit of 90.
  for (int i = 0; i < 2; ++i) Turn(Stick(0, -1));
  EXPECT_NEAR(handler_.lookAngle, 60, 1e-2f);
  EXPECT_LT(camera_->transform().forward().y, 0) << "positive pitch looks down";
  Turn(Stick(0, -1));
  Turn(Stick(0, -1));
  EXPECT_NEAR(handler_.lookAngle, 120, 1e-2f) << "the angle before clamping, in the frame the clamp acts";
  EXPECT_NEAR(Pitch(), 90, 1e-2f);
  Turn(Stick(0, 1));
  // The turn back starts from the clamped 90 and not from 120, so looking up responds at once
  // after pushing against the limit.
  EXPECT_NEAR(handler_.lookAngle, 60, 1e-2f);
  handler_.clampVerticalRotation = false;
  // From 60, four turns of 30 lead to 180, well past the 90 where the clamp would have held the
  // view.
  for (int i = 0; i < 4; ++i) Turn(Stick(0, -1));
  EXPECT_GT(std::fabs(DeltaAngle(90, Pitch())), 1) << "unclamped it turns past straight down";
}

TEST_F(LookTest, SensitivitiesFollowTheSettingsAndTheAim) {
  auto* look = body_->AddComponent<LocalPlayerLook>();
  const struct {
    HeldWeapon weapon;
    float touchX, touchY, gyroX;
  } rows[] = {{{true, true, false, {1, 1}}, 35, 17.5f, 35 * LocalPlayerLook::GyroMultiplier},
              {{true, true, true, {1, 1}}, 8.75f, 5, 8.75f * LocalPlayerLook::GyroMultiplier},
              {{true, true, true, {2, 0.7f}}, 17.5f, 3.5f, 17.5f * LocalPlayerLook::GyroMultiplier}};
  for (const auto& row : rows) {
    look->UpdateSensitivity(row.weapon);
    EXPECT_NEAR(look->lookHandler.TouchXSensitivity, row.touchX, 1e-4f);
    EXPECT_NEAR(look->lookHandler.TouchYSensitivity, row.touchY, 1e-4f);
    EXPECT_NEAR(look->lookHandler.GCXSensitivity, row.touchX, 1e-4f);
    EXPECT_NEAR(look->lookHandler.GyXSensitivity, row.gyroX, 1e-4f);
  }
  look->UpdateSensitivity(HeldWeapon{});
  EXPECT_NEAR(look->lookHandler.TouchXSensitivity, 17.5f, 1e-4f) << "no weapon drawn: unchanged";
}

}  // namespace
}  // namespace brimhold::testing
