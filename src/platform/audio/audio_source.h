#pragma once

#include "platform/audio/audio_output.h"
#include "platform/engine/component.h"

namespace brimhold {

// A sound source on an object: plays its clip, or a one-shot clip, at the object's place.
class AudioSource : public Component {
public:
  AudioClip clip;
  float volume = 1;
  bool spatial = true;

  void Play() { PlayOneShot(clip); }
  void PlayOneShot(const AudioClip& oneShot);
};

// A one-shot clip at a point in the world, with no source.
void PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1);

}  // namespace brimhold
