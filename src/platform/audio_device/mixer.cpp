/*
 * Play adds a voice pointing into the clip map, whose nodes stay put as other clips are added. Mix
 * then advances each voice by the frames asked for, summing it with gains worked out afresh from
 * the current listener. Nothing here locks, so callers on different threads must serialise their
 * calls, as DeviceAudioOutput does with its mutex.
 */
#include "platform/audio_device/mixer.h"

#include <algorithm>
#include <cmath>

namespace brimhold {

void Mixer::AddClip(const std::string& name, ClipSamples samples) { clips_[name] = std::move(samples); }

void Mixer::Play(const PlayedSound& sound) {
  const auto clip = clips_.find(sound.clip);
  if (clip == clips_.end() || clip->second.empty()) return;
  if (static_cast<int>(voices_.size()) >= MaxVoices) voices_.erase(voices_.begin());
  voices_.push_back({&clip->second, 0, sound});
}

void Mixer::SetListener(Vec3 position, Quat rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
}

// A stored volume that is not a number leaves the volume as it was.
void Mixer::SetVolume(float volume) {
  if (std::isfinite(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

// Equal-power panning from the side the sound is on.
void Mixer::Gains(const PlayedSound& sound, float& left, float& right) const {
  float gain = sound.volume * volume_;
  float pan = 0;
  if (sound.positional) {
    const Vec3 local = Quat::Inverse(listenerRotation_) * (sound.position - listenerPosition_);
    const float distance = local.Magnitude();
    // With full volume up to 2, distance 8 gives a quarter; the 1e-3 floor avoids dividing by zero
    // at the listener.
    gain *= distance > maxDistance ? 0 : std::min(1.0f, fullVolumeDistance / std::max(distance, 1e-3f));
    if (distance > 1e-3f) pan = std::clamp(local.x / distance, -1.0f, 1.0f);
  }
  // Pan -1..1 becomes 0 to 90 degrees: the centre gives each side about 0.707, and the two squares
  // add up to gain squared.
  const float angle = (pan + 1) * 0.25f * 3.14159265f;
  left = gain * std::cos(angle);
  right = gain * std::sin(angle);
}

void Mixer::Mix(float* stereo, int frames) {
  std::fill(stereo, stereo + static_cast<std::size_t>(frames) * 2, 0.0f);
  for (Voice& voice : voices_) {
    float left = 0, right = 0;
    Gains(voice.sound, left, right);
    const ClipSamples& samples = *voice.samples;
    const std::size_t count = std::min<std::size_t>(frames, samples.size() - voice.next);
    for (std::size_t i = 0; i < count; ++i) {
      const float s = samples[voice.next + i];
      stereo[i * 2] += s * left;
      stereo[i * 2 + 1] += s * right;
    }
    voice.next += count;
  }
  // Finished voices leave before the next call, so the unsigned subtraction of next from the size
  // starts from a position inside the clip.
  std::erase_if(voices_, [](const Voice& v) { return v.next >= v.samples->size(); });
  for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace brimhold
