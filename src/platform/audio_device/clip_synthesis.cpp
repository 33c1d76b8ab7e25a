/*
 * Computes sound clips as samples instead of loading them, each from decaying noise blended with a
 * falling sine. AddSynthesisedClips passes a Shape and a fixed seed per clip to Synthesise and
 * stores the result in the mixer under the name it is later played by; Reload layers two such
 * results.
 */
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/audio_device/mixer.h"

namespace brimhold {
namespace {

constexpr float kPi = 3.14159265f;

// A repeatable noise source, so the same clips come out on every start.
class Noise {
public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly: 0 maps to -1, 8388608 to 0, and the largest stays just
    // under 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

private:
  std::uint32_t state_;
};

// The entries below fill this by position and the fields are all floats, so reordering them would
// still compile but change the sounds.
struct Shape {
  float seconds;
  float decay;       // per second, of the envelope
  float noise;       // share of noise against tone
  float toneHz;      // start pitch of the tone
  float toneDropHz;  // how far it falls over the clip
  float lowPass;     // 0..1, higher is duller
  float level = 0.9f;
};

ClipSamples Synthesise(const Shape& shape, std::uint32_t seed) {
  Noise noise(seed);
  const int count = static_cast<int>(shape.seconds * Mixer::SampleRate);
  ClipSamples samples(count);
  float filtered = 0, phase = 0;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / Mixer::SampleRate;
    // Rises to full over 1/400 s, about 110 samples, so the clip does not open with a click.
    const float attack = std::min(1.0f, t * 400);
    const float envelope = attack * std::exp(-shape.decay * t);
    // One-pole filter: with lowPass 0.2 it moves 80% of the way to each new noise value.
    filtered += (noise.Next() - filtered) * (1 - shape.lowPass);
    // Adding up phase keeps the sine continuous while the pitch falls, for "gunshot-gun" from 140
    // Hz towards 60 Hz.
    phase += 2 * kPi * (shape.toneHz - shape.toneDropHz * t / shape.seconds) / Mixer::SampleRate;
    const float tone = std::sin(phase);
    samples[i] = shape.level * envelope * (shape.noise * filtered + (1 - shape.noise) * tone);
  }
  return samples;
}

// Two short clicks: the magazine out, then in.
ClipSamples Reload() {
  ClipSamples out = Synthesise({0.5f, 60, 0.8f, 1800, 400, 0.2f, 0.6f}, 41);
  const ClipSamples click = Synthesise({0.08f, 70, 0.7f, 2400, 600, 0.1f, 0.7f}, 43);
  // 0.3 s is sample 13230; the 3528-sample click ends at 16758, inside the 22050 of the longer
  // clip.
  const std::size_t at = Mixer::SampleRate * 3 / 10;
  for (std::size_t i = 0; i < click.size() && at + i < out.size(); ++i) out[at + i] += click[i];
  return out;
}

}  // namespace

void AddSynthesisedClips(Mixer& mixer) {
  mixer.AddClip("gunshot-gun", Synthesise({0.35f, 14, 0.85f, 140, 80, 0.35f}, 1));
  mixer.AddClip("gunshot-pistol", Synthesise({0.25f, 20, 0.8f, 220, 120, 0.3f}, 2));
  mixer.AddClip("gunshot-shotgun", Synthesise({0.6f, 8, 0.9f, 90, 50, 0.55f}, 3));
  mixer.AddClip("gunshot-knife", Synthesise({0.18f, 18, 0.95f, 600, 300, 0.05f, 0.4f}, 4));
  mixer.AddClip("gunshot-launcher", Synthesise({0.8f, 5, 0.7f, 60, 30, 0.7f}, 5));
  const std::pair<const char*, Shape> steps[] = {
      {"footstep-concrete", {0.09f, 55, 0.9f, 180, 60, 0.5f, 0.5f}},
      {"footstep-wood", {0.12f, 40, 0.5f, 240, 80, 0.6f, 0.5f}},
      {"footstep-cardboard", {0.1f, 45, 0.8f, 160, 50, 0.75f, 0.4f}},
      {"footstep-metal", {0.2f, 22, 0.3f, 900, 50, 0.2f, 0.4f}},
      {"footstep-untagged", {0.09f, 55, 0.85f, 200, 60, 0.55f, 0.45f}},
  };
  // Seeds follow the table order, 11 to 15, so inserting a surface changes the noise of those
  // after it.
  std::uint32_t seed = 11;
  for (const auto& [name, shape] : steps) mixer.AddClip(name, Synthesise(shape, seed++));
  mixer.AddClip("impact", Synthesise({0.15f, 35, 0.9f, 500, 200, 0.3f, 0.6f}, 21));
  mixer.AddClip("explosion", Synthesise({1.6f, 3, 0.75f, 45, 20, 0.8f}, 25));
  mixer.AddClip("hit", Synthesise({0.12f, 30, 0.2f, 1200, 300, 0.1f, 0.5f}, 22));
  mixer.AddClip("chat-click", Synthesise({0.05f, 60, 0.1f, 2400, 1200, 0.05f, 0.3f}, 26));
  mixer.AddClip("jump", Synthesise({0.15f, 30, 0.7f, 200, 40, 0.7f, 0.4f}, 23));
  mixer.AddClip("land", Synthesise({0.2f, 25, 0.8f, 120, 40, 0.7f, 0.6f}, 24));
  mixer.AddClip("reload", Reload());
}

}  // namespace brimhold
