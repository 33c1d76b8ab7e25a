#pragma once

#include <string_view>
#include <vector>

#include "animation/clip.h"

namespace brimhold {

// The clips of the two rigs (the bodies of other players and the first-person weapon), as
// the data files define them. Each client holds one; until one is installed it is empty and
// every clip is missing.
struct AnimationLibrary {
  std::vector<Clip> body;
  std::vector<Clip> firstPerson;

  static const Clip* FindIn(const std::vector<Clip>& clips, std::string_view name);
  // A clip that is missing plays as the rest pose for one second.
  static Clip ClipOr(const std::vector<Clip>& clips, std::string_view name);

  static const AnimationLibrary& Current();
  static void InstallCurrent(AnimationLibrary library);
};

}  // namespace brimhold
