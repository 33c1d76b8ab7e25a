#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/handle.h"

namespace brimhold {

// Plays footstep sounds for the local movement controller: a clip picked at random from
// the list, on the source, replacing the one playing. Draws come from the client's random
// source, so a seeded run repeats its steps.
class FootSteps : public Component {
public:
  std::vector<AudioClip> ConcreteSounds;
  Handle<AudioSource> source;  // its own object's source when not set

  void PlayStep() { PlaySound(); }
  void PlaySound();

protected:
  void Awake() override;
};

}  // namespace brimhold
