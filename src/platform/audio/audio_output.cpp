/*
 * Each client context owns its output through InstalledAudio, created on first use, so a reference
 * taken from Current ends when InstallCurrent replaces the output.
 */
#include "platform/audio/audio_output.h"

#include "platform/context/client_context.h"

namespace brimhold {

namespace {

struct InstalledAudio {
  std::unique_ptr<AudioOutput> output = std::make_unique<RecordingAudioOutput>();
};

}  // namespace

void RecordingAudioOutput::Play(const PlayedSound& sound) {
  // At 1024 entries the oldest 512 go together, which spares shifting the vector on every later
  // sound.
  if (played_.size() >= MaxRecorded) played_.erase(played_.begin(), played_.begin() + MaxRecorded / 2);
  played_.push_back(sound);
}

AudioOutput& AudioOutput::Current() { return *ClientContext::Current().Get<InstalledAudio>().output; }

void AudioOutput::InstallCurrent(std::unique_ptr<AudioOutput> output) {
  ClientContext::Current().Get<InstalledAudio>().output =
      output ? std::move(output) : std::make_unique<RecordingAudioOutput>();
}

}  // namespace brimhold
