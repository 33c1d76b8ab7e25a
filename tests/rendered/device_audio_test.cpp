#include "platform/audio_device/device_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

// Opening the sound device through ALSA, with or without a card, writes nothing of ALSA's
// own to the terminal; a missing card is the one "No sound device" line.
TEST(DeviceAudio, AlsaSaysNothingOnTheTerminal) {
  ClientContext context("audio");
  ContextScope scope(context);
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::testing::internal::CaptureStderr();
  LogCapture log;
  const bool opened = DeviceAudioOutput::Open() != nullptr;
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << terminal;
  if (!opened) EXPECT_TRUE(log.Contains(LogLevel::Info, "No sound device"));
}

}  // namespace
}  // namespace brimhold
