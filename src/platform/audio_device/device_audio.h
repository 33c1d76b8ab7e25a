#pragma once

#include <memory>
#include <mutex>

#include "platform/audio/audio_output.h"
#include "platform/audio_device/mixer.h"

namespace brimhold {

// Sounds to the sound card through SDL: the device pulls from the mixer on its own thread.
class DeviceAudioOutput final : public AudioOutput {
public:
  // Null, after one log line, when no device opens (the caller keeps a silent output).
  static std::unique_ptr<DeviceAudioOutput> Open();
  ~DeviceAudioOutput() override;

  void Play(const PlayedSound& sound) override;
  void SetListener(Vec3 position, Quat rotation) override;
  void SetVolume(float volume) override;

private:
  DeviceAudioOutput() = default;
  static void Pull(void* self, unsigned char* stream, int bytes);

  std::mutex mutex_;
  Mixer mixer_;
  unsigned device_ = 0;
};

}  // namespace brimhold
