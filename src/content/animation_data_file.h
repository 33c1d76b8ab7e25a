#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "animation/animation_library.h"

namespace brimhold {

inline constexpr const char* AnimationDataFile = "animation.json";

// Reads the key poses and clips of both rigs; every problem is logged with its field, and a
// file with any problem gives nothing.
std::optional<AnimationLibrary> LoadAnimationData(const std::filesystem::path& path);

// Loads <dataFolder>/animation.json into the current client; false (and nothing installed)
// when the file has problems.
bool InstallAnimationData(const std::string& dataFolder);

}  // namespace brimhold
