/*
 * Checks the three steps of a bot's weapon handling: choosing an arm, planning what to do with it,
 * and turning the wish to fire into trigger pulls over time. The first two give an answer from
 * their arguments alone, while TriggerFinger keeps state from frame to frame and has to be
 * stepped.
 */
#include "bots/weapon_use.h"

#include <gtest/gtest.h>

namespace brimhold {
namespace {

TEST(BotWeaponUse, ChoosesTheArm) {
  // The flags stand for a usable primary and secondary, then comes the distance to the enemy,
  // empty when there is none. Closeness is judged first: at 1.5 m the knife wins even with both
  // guns usable.
  EXPECT_EQ(ChooseArm(true, true, 1.5f), BotArm::Knife);
  EXPECT_EQ(ChooseArm(true, true, 10.0f), BotArm::Primary);
  EXPECT_EQ(ChooseArm(false, true, 10.0f), BotArm::Secondary);
  EXPECT_EQ(ChooseArm(false, false, 10.0f), BotArm::Knife);
  EXPECT_EQ(ChooseArm(true, true, std::nullopt), BotArm::Primary);
  EXPECT_EQ(ChooseArm(true, true, 20.0f, true), BotArm::Equipment);
  EXPECT_EQ(ChooseArm(true, true, 1.5f, true), BotArm::Knife);  // up close the knife still wins
}

TEST(BotWeaponUse, PlansAsAPersonWould) {
  // Knife, reloading, rounds loaded, magazine size and rounds in reserve come first. Rows that
  // give fewer values leave the rest at their defaults.
  const WeaponInHand full{false, false, 30, 30, 90, false, FireType::Auto};
  const struct {
    const char* what;
    WeaponInHand held;
    std::optional<float> distance;
    bool onTarget;
    WeaponPlan plan;  // fire, aim, reload, mode
  } rows[] = {
      {"close, on target", full, 10.0f, true, {true, false, false, FireType::Auto}},
      {"far, on target: sights and bursts", full, 40.0f, true, {true, true, false, FireType::Burst}},
      {"not yet on target", full, 10.0f, false, {false, false, false, FireType::Auto}},
      {"empty in a fight", {false, false, 0, 30, 90}, 10.0f, true, {false, false, true, FireType::Auto}},
      {"empty, nothing left", {false, false, 0, 30, 0}, 10.0f, true, {false, false, false, FireType::Auto}},
      {"half full, safe", {false, false, 12, 30, 90}, std::nullopt, false, {false, false, true, FireType::Auto}},
      {"half full, fighting", {false, false, 12, 30, 90}, 10.0f, true, {true, false, false, FireType::Auto}},
      {"reloading", {false, true, 0, 30, 90}, 10.0f, true, {false, false, false, FireType::Auto}},
      {"knife in reach", {true}, 2.0f, true, {true, false, false, FireType::Auto}},
      {"knife out of reach", {true}, 6.0f, true, {false, false, false, FireType::Auto}},
  };
  for (const auto& row : rows) {
    // A partly used magazine is refilled only when there is no enemy: 12 of 30 reloads with an
    // empty distance but fires at 10 m. An empty magazine reloads even in a fight, provided the
    // reserve is not empty too.
    const WeaponPlan plan = PlanWeapon(row.held, row.distance, row.onTarget);
    EXPECT_EQ(plan.fire, row.plan.fire) << row.what;
    EXPECT_EQ(plan.aim, row.plan.aim) << row.what;
    EXPECT_EQ(plan.reload, row.plan.reload) << row.what;
    EXPECT_EQ(plan.mode, row.plan.mode) << row.what;
  }
}

TEST(BotWeaponUse, FiresInBurstsAndBeats) {
  const auto count = [](FireType mode, float distance) {
    // A new finger for each count, so no burst or pause carries over from the mode or distance
    // counted before.
    TriggerFinger finger;
    int presses = 0, heldFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {  // two seconds
      const TriggerFinger::Pull pull = finger.Step(true, mode, distance, 1.0f / 60);
      presses += pull.pressed;
      heldFrames += pull.held;
    }
    return std::pair{presses, heldFrames};
  };
  const auto [autoPresses, autoHeld] = count(FireType::Auto, 10);
  // A second press needs a release first, so two presses prove a pause. The held frames must fill
  // more than half of the 120 but not all of them.
  EXPECT_GE(autoPresses, 2);  // let go between bursts
  EXPECT_GT(autoHeld, 60);
  EXPECT_LT(autoHeld, 120);
  EXPECT_LT(count(FireType::Auto, 50).second, autoHeld);  // shorter bursts at range
  const auto [semiPresses, semiHeld] = count(FireType::Semi, 10);
  // Single shots come as separate presses, at least five a second here, and none is reported as
  // held.
  EXPECT_GE(semiPresses, 10);
  EXPECT_EQ(semiHeld, 0);
  EXPECT_EQ(TriggerFinger().Step(false, FireType::Auto, 10, 0.1f).held, false);
}

}  // namespace
}  // namespace brimhold
