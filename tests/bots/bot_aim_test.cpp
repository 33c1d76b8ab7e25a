/*
 * Measures how well bots aim by simulating them with seeded random numbers. HitShare acquires a
 * target, tracks it frame by frame and asks Lands whether the remaining offset would still hit a
 * body at that distance; the share of hits is then held against bounds for each skill. Further
 * tests cover the geometry of a turn, the way the error shrinks and the names of the skills.
 */
#include "bots/bot_aim.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/random.h"
#include "platform/math/scalar.h"

namespace brimhold {
namespace {

TEST(BotAim, TheTurnLeftTowardAPoint) {
  const struct {
    const char* what;
    float eyeYaw, eyePitch;
    Vec3 point;
    float yaw, pitch;
  } rows[] = {{"straight ahead", 0, 0, {0, 0, 10}, 0, 0},
              {"to the right", 0, 0, {10, 0, 0}, 90, 0},
              {"behind, turning the short way", 90, 0, {0, 0, -10}, 90, 0},
              {"below", 0, 0, {0, -10, 10}, 0, 45},
              {"above while looking down", 0, 30, {0, 10, 10}, 0, -75}};
  // The result is a difference, not a direction: with yaw 90 and the point at 180, 90 degrees are
  // left. Pitch counts downward, which is why the point below gives +45.
  for (const auto& row : rows) {
    const AimError error = AimErrorTowards({}, row.eyeYaw, row.eyePitch, row.point);
    EXPECT_NEAR(error.yaw, row.yaw, 1e-3f) << row.what;
    EXPECT_NEAR(error.pitch, row.pitch, 1e-3f) << row.what;
  }
}

// A standing body as a shot sees it: 0.35 m either side of the aim point, 0.8 m up and down.
bool Lands(const AimError& off, float distance) {
  // Turns an angle into metres at the target. One degree off at 20 m is about 0.349 m and just
  // lands, while at 60 m it is about 1.05 m and misses.
  const float sideways = distance * std::tan(std::fabs(off.yaw) * Deg2Rad);
  const float upDown = distance * std::tan(std::fabs(off.pitch) * Deg2Rad);
  return sideways <= 0.35f && upDown <= 0.8f;
}

// A bot that has reacted to a standing target, firing ten shots a second for two seconds.
float HitShare(BotSkill skill, float distance, std::uint32_t seed) {
  SeededRandom random(seed);
  const BotSkillFigures& figures = FiguresOf(skill);
  constexpr float Frame = 1.0f / 60;
  int shots = 0, hits = 0;
  // Each engagement gets a new aim but draws on from the same random sequence, so the first errors
  // differ while the whole run stays repeatable for a given seed.
  for (int engagement = 0; engagement < 20; ++engagement) {
    BotAim aim(figures);
    aim.Acquire(random);
    // Starting at 1 puts the last shot well in the past, so the first one is fired as soon as the
    // reaction time is over.
    float tracked = 0, sinceShot = 1;
    for (int frame = 0; frame < 60 * 3; ++frame, tracked += Frame, sinceShot += Frame) {
      aim.Track(Frame, random);
      // The aim keeps closing in during the reaction time, though no shot is fired. The 180 frames
      // include that time, so a slower reaction leaves fewer shots.
      if (tracked < figures.reactionSeconds || sinceShot < 0.1f) continue;
      sinceShot = 0;
      ++shots;
      hits += Lands(aim.Offset(), distance);
    }
  }
  // The reaction time must be shorter than the three seconds simulated, or no shot is fired and
  // this divides by zero.
  return static_cast<float>(hits) / static_cast<float>(shots);
}

TEST(BotAim, HitsBySkillAndDistance) {
  const struct {
    BotSkill skill;
    float distance, least, most;
  } rows[] = {
      {BotSkill::Hard, 20, 0.75f, 1.0f}, {BotSkill::Normal, 20, 0.4f, 0.9f}, {BotSkill::Easy, 20, 0.05f, 0.45f},
      {BotSkill::Hard, 5, 0.9f, 1.0f},   {BotSkill::Easy, 5, 0.5f, 1.0f},    {BotSkill::Hard, 60, 0.2f, 0.8f},
      {BotSkill::Easy, 60, 0.0f, 0.15f},
  };
  for (const auto& row : rows) {
    const float share = HitShare(row.skill, row.distance, 7);
    EXPECT_GE(share, row.least) << ToString(row.skill) << " at " << row.distance << " m";
    EXPECT_LE(share, row.most) << ToString(row.skill) << " at " << row.distance << " m";
  }
  EXPECT_GT(HitShare(BotSkill::Hard, 20, 3), 2 * HitShare(BotSkill::Easy, 20, 3));
  // Equal seeds must give exactly equal shares, which the fixed bounds above depend on.
  EXPECT_EQ(HitShare(BotSkill::Normal, 20, 11), HitShare(BotSkill::Normal, 20, 11));
}

TEST(BotAim, TheErrorClosesInWhileTracking) {
  SeededRandom random(5);
  BotSkillFigures still = FiguresOf(BotSkill::Normal);
  // Without the wobble only the closing is left, so the error can be worked out exactly: after 60
  // frames of 1/60 s, one second in all, it is the first error times exp(-aimClosingPerSecond).
  still.aimWobbleDegrees = 0;
  BotAim aim(still);
  aim.Acquire(random);
  const float first = std::hypot(aim.Offset().yaw, aim.Offset().pitch);
  EXPECT_GE(first, still.firstAimErrorDegrees * 0.5f);
  EXPECT_LE(first, still.firstAimErrorDegrees);
  for (int frame = 0; frame < 60; ++frame) aim.Track(1.0f / 60, random);
  EXPECT_NEAR(std::hypot(aim.Offset().yaw, aim.Offset().pitch), first * std::exp(-still.aimClosingPerSecond), 1e-3f);
}

TEST(BotSkillNames, ReadAndWritten) {
  for (BotSkill skill : {BotSkill::Easy, BotSkill::Normal, BotSkill::Hard})
    EXPECT_EQ(ParseBotSkill(ToString(skill)), skill);
  // Names must match exactly: a capital letter or a trailing space is enough for a refusal.
  for (const char* text : {"", "Hard", "expert", "hard "}) EXPECT_FALSE(ParseBotSkill(text)) << text;
}

}  // namespace
}  // namespace brimhold
