#include "platform/audio_device/device_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include "platform/log/log.h"

namespace brimhold {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines to standard error while SDL looks for a card; what matters of
// them comes back in SDL's error, which the "No sound device" line gives.
void KeepAlsaOffTheTerminal() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;  // SDL cannot use ALSA here either
  if (auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    setHandler(&IgnoreAlsaError);
  // Kept loaded: SDL's own opening of the library shares this handler.
}

}  // namespace

std::unique_ptr<DeviceAudioOutput> DeviceAudioOutput::Open() {
  KeepAlsaOffTheTerminal();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogInfo(std::string("No sound device, playing silently: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<DeviceAudioOutput> output(new DeviceAudioOutput());
  AddSynthesisedClips(output->mixer_);
  SDL_AudioSpec want{};
  want.freq = Mixer::SampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &DeviceAudioOutput::Pull;
  want.userdata = output.get();
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (output->device_ == 0) {
    LogInfo(std::string("No sound device, playing silently: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

DeviceAudioOutput::~DeviceAudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceAudioOutput::Pull(void* self, unsigned char* stream, int bytes) {
  auto* output = static_cast<DeviceAudioOutput*>(self);
  std::lock_guard lock(output->mutex_);
  output->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * 2));
}

void DeviceAudioOutput::Play(const PlayedSound& sound) {
  std::lock_guard lock(mutex_);
  mixer_.Play(sound);
}

void DeviceAudioOutput::SetListener(Vec3 position, Quat rotation) {
  std::lock_guard lock(mutex_);
  mixer_.SetListener(position, rotation);
}

void DeviceAudioOutput::SetVolume(float volume) {
  std::lock_guard lock(mutex_);
  mixer_.SetVolume(volume);
}

}  // namespace brimhold
