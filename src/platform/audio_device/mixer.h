#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/math/quat.h"

namespace brimhold {

// Mono samples at the mixer's rate, -1..1.
using ClipSamples = std::vector<float>;

// Mixes one-shot clips into interleaved stereo. A positional sound falls with distance
// (full within `fullVolumeDistance`, then inversely, silent past `maxDistance`) and pans
// by where it is around the listener; the listener's volume scales everything.
class Mixer {
public:
  static constexpr int SampleRate = 44100;
  static constexpr int MaxVoices = 48;
  float fullVolumeDistance = 2;
  float maxDistance = 150;

  void AddClip(const std::string& name, ClipSamples samples);
  bool HasClip(const std::string& name) const { return clips_.contains(name); }
  // An unknown clip plays nothing; past MaxVoices the oldest voice stops.
  void Play(const PlayedSound& sound);
  void SetListener(Vec3 position, Quat rotation);
  void SetVolume(float volume);
  int Voices() const { return static_cast<int>(voices_.size()); }

  void Mix(float* stereo, int frames);

private:
  struct Voice {
    const ClipSamples* samples;
    std::size_t next = 0;
    PlayedSound sound;
  };
  void Gains(const PlayedSound& sound, float& left, float& right) const;

  std::map<std::string, ClipSamples> clips_;
  std::vector<Voice> voices_;
  Vec3 listenerPosition_;
  Quat listenerRotation_ = Quat::Identity();
  float volume_ = 1;
};

// The game's sounds made from noise and tones: "gunshot-<kind>" (gun, pistol, shotgun,
// knife, launcher), "footstep-<surface>" (concrete, wood, cardboard, metal, untagged),
// "impact", "explosion", "reload", "hit", "jump", "land".
void AddSynthesisedClips(Mixer& mixer);

}  // namespace brimhold
