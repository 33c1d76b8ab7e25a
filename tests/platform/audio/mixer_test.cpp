/*
 * Mixes short clips into a buffer and judges the mixer by the samples that come out, with no audio
 * device involved. Most tests go through Measure, which plays the fixture's constant tone once and
 * sums the squared samples of each channel. Comparing those sums shows panning, distance and
 * volume; the other tests look at voice counts and peak levels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio_device/mixer.h"

namespace brimhold {
namespace {

struct Loudness {
  double left = 0, right = 0;
};

// The energy of each channel over one mix of a steady clip played once.
Loudness Measure(Mixer& mixer, Vec3 at, bool positional = true) {
  mixer.Play({"tone", at, 1, positional});
  // Left and right samples alternate. The 512 frames match the length of the tone, so the voice
  // ends within this mix and cannot leak into the next measurement.
  std::vector<float> out(2 * 512);
  mixer.Mix(out.data(), 512);
  Loudness l;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    l.left += out[i] * out[i];
    l.right += out[i + 1] * out[i + 1];
  }
  return l;
}

class MixerTest : public ::testing::Test {
protected:
  MixerTest() { mixer_.AddClip("tone", std::vector<float>(512, 0.5f)); }
  Mixer mixer_;
};

TEST_F(MixerTest, ASourceOnTheLeftIsLouderOnTheLeft) {
  const Loudness left = Measure(mixer_, {-5, 0, 0});
  // Energy goes with the square of amplitude, so a factor of 10 here is only a little over 3 in
  // amplitude.
  EXPECT_GT(left.left, 10 * left.right);
  const Loudness right = Measure(mixer_, {5, 0, 0});
  EXPECT_GT(right.right, 10 * right.left);
  const Loudness ahead = Measure(mixer_, {0, 0, 5});
  EXPECT_NEAR(ahead.left, ahead.right, 1e-6);
}

TEST_F(MixerTest, TheListenerTurnsWithItsRotation) {
  mixer_.SetListener({0, 0, 0}, Quat::Euler(0, 180, 0));  // facing -z: +x is now on the left
  const Loudness l = Measure(mixer_, {5, 0, 0});
  EXPECT_GT(l.left, 10 * l.right);
}

TEST_F(MixerTest, LoudnessFallsWithDistanceAndStopsFarAway) {
  // Starts far above any possible reading: 512 samples of 0.5 at full gain have an energy of 128.
  double previous = 1e9;
  for (const float distance : {1.0f, 4.0f, 16.0f, 64.0f}) {
    const Loudness l = Measure(mixer_, {-distance, 0, 0});
    EXPECT_LT(l.left, previous) << distance;
    previous = l.left;
  }
  // Beyond maxDistance the source must be exactly silent, not just faint.
  EXPECT_EQ(Measure(mixer_, {-mixer_.maxDistance - 1, 0, 0}).left, 0);
}

TEST_F(MixerTest, VolumeScalesUnknownClipsPlayNothingAndFinishedVoicesGo) {
  const Loudness full = Measure(mixer_, {}, false);
  mixer_.SetVolume(0.5f);
  const Loudness half = Measure(mixer_, {}, false);
  // Half the volume halves each sample and so quarters the energy: 128 would become 32.
  EXPECT_NEAR(half.left, full.left / 4, full.left * 1e-4);
  mixer_.SetVolume(std::nanf(""));
  mixer_.SetVolume(7);
  // After both calls the loudness is back at its starting level, so 7 gives no extra gain and the
  // NaN leaves no trace.
  EXPECT_NEAR(Measure(mixer_, {}, false).left, full.left, full.left * 1e-4);
  EXPECT_EQ(mixer_.Voices(), 0);
  mixer_.Play({"no such clip", {}, 1, false});
  mixer_.Play({"", {}, 1, false});
  EXPECT_EQ(mixer_.Voices(), 0);
}

TEST_F(MixerTest, ManyVoicesAtOnceStayWithinRange) {
  for (int i = 0; i < Mixer::MaxVoices + 10; ++i) mixer_.Play({"tone", {}, 1, false});
  EXPECT_EQ(mixer_.Voices(), Mixer::MaxVoices);
  std::vector<float> out(2 * 256);
  mixer_.Mix(out.data(), 256);
  // Added without a limit, tones of 0.5 at full gain would pass 1 from the third voice on. Mixing
  // 256 frames, half the tone, keeps all of them sounding.
  for (const float s : out) EXPECT_LE(std::abs(s), 1.0f);
}

TEST(SynthesisedClipsTest, EveryNamedSoundIsMadeAndAudible) {
  Mixer mixer;
  AddSynthesisedClips(mixer);
  for (const char* name : {"gunshot-gun", "gunshot-pistol", "gunshot-shotgun", "gunshot-knife", "gunshot-launcher",
                           "footstep-concrete", "footstep-wood", "footstep-cardboard", "footstep-metal",
                           "footstep-untagged", "impact", "explosion", "reload", "hit", "jump", "land"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(mixer.HasClip(name));
    mixer.Play({name, {}, 1, false});
    std::vector<float> out(2 * 2048);
    mixer.Mix(out.data(), 2048);
    float peak = 0;
    for (const float s : out) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);
  }
}

}  // namespace
}  // namespace brimhold
