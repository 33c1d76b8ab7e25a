#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

// A sound by name; the output decides how a name becomes samples.
struct AudioClip {
  std::string name;
  bool operator==(const AudioClip&) const = default;
};

// One sound the game asked for.
struct PlayedSound {
  std::string clip;
  Vec3 position;
  float volume = 1;
  bool positional = false;
};

// Where the sounds of one client go. Until a device output is installed the client keeps a
// recording output: it plays nothing and remembers what was asked for, so headless runs
// and tests can look.
class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  virtual void Play(const PlayedSound& sound) = 0;
  // Where the ears are and how loud everything is; outputs that play nothing ignore them.
  virtual void SetListener(Vec3 /*position*/, Quat /*rotation*/) {}
  virtual void SetVolume(float /*volume*/) {}

  static AudioOutput& Current();
  // Null goes back to a fresh recording output.
  static void InstallCurrent(std::unique_ptr<AudioOutput> output);
};

// It keeps the latest sounds only (at least half of MaxRecorded once full): a headless
// client that plays for days, as the server's bots do, must not grow without end.
class RecordingAudioOutput final : public AudioOutput {
public:
  static constexpr std::size_t MaxRecorded = 1024;

  void Play(const PlayedSound& sound) override;
  const std::vector<PlayedSound>& Played() const { return played_; }
  void Clear() { played_.clear(); }

private:
  std::vector<PlayedSound> played_;
};

}  // namespace brimhold
