/*
 * Keeps one audio output per client context, starting with a recording one, so Current() has
 * something to return before any is installed.
 */
#include "platform/audio/audio_output.h"

#include "platform/context/client_context.h"

namespace brimhold {

namespace {

struct InstalledAudio {
  std::unique_ptr<AudioOutput> output = std::make_unique<RecordingAudioOutput>();
};

}  // namespace

AudioOutput& AudioOutput::Current() { return *ClientContext::Current().Get<InstalledAudio>().output; }

void AudioOutput::InstallCurrent(std::unique_ptr<AudioOutput> output) {
  // The old output is destroyed here, so a reference taken from Current() earlier must not be used
  // again.
  ClientContext::Current().Get<InstalledAudio>().output =
      output ? std::move(output) : std::make_unique<RecordingAudioOutput>();
}

}  // namespace brimhold
