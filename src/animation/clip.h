#pragma once

#include <string>
#include <vector>

#include "animation/pose.h"

namespace brimhold {

// A procedural clip: key poses at times (seconds, ascending from 0), blended between.
// A looping clip runs from its last key back into its first over the rest of its length.
struct PoseKey {
  float time = 0;
  Pose pose;
};

struct Clip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<PoseKey> keys;

  // The pose at a time in seconds: wrapped when looping, else held at either end.
  Pose Sample(float seconds) const;
};

}  // namespace brimhold
