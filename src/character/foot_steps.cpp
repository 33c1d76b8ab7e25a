/*
 * Plays one randomly drawn clip per call on the assigned source, or on one looked up at Awake.
 */
#include "character/foot_steps.h"

#include "platform/engine/game_object.h"
#include "platform/math/random.h"

namespace brimhold {

void FootSteps::Awake() {
  if (!source) source = GetComponent<AudioSource>();
}

void FootSteps::PlaySound() {
  AudioSource* player = source.Get();
  // An empty list must stop here, before an index is drawn.
  if (!player || ConcreteSounds.empty()) return;
  const int pick = RandomSource::Current().Range(0, static_cast<int>(ConcreteSounds.size()));
  player->clip = ConcreteSounds[static_cast<std::size_t>(pick)];
  player->Play();
}

}  // namespace brimhold
