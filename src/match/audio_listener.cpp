/*
 * Keeps one volume per client context, starting at full, and clamps each write, so 1.5 is stored
 * as 1.
 */
#include "match/audio_listener.h"

#include <algorithm>

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct ListenerState {
  float volume = 1;
};

}  // namespace

float AudioListener::volume() { return ClientContext::Current().Get<ListenerState>().volume; }

void AudioListener::SetVolume(float volume) {
  ClientContext::Current().Get<ListenerState>().volume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace brimhold
