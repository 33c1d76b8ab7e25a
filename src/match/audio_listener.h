#pragma once

namespace brimhold {

// The master volume of what the current client hears, 0 to 1. The audio output reads it.
struct AudioListener {
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace brimhold
