/*
 * Turns requests for a clip into PlayedSound records for the current client's output, dropping
 * unnamed clips.
 */
#include "platform/audio/audio_source.h"

#include "platform/engine/game_object.h"

namespace brimhold {

void AudioSource::PlayOneShot(const AudioClip& oneShot) {
  if (oneShot.name.empty() || !isActiveAndEnabled()) return;
  // The position is read once, so the sound does not follow the object afterwards.
  AudioOutput::Current().Play({oneShot.name, transform().position(), volume, spatial});
}

void PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
  if (clip.name.empty()) return;
  AudioOutput::Current().Play({clip.name, position, volume, true});
}

}  // namespace brimhold
