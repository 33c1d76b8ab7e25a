#pragma once

#include "launch_options.h"

namespace brimhold {

// "--profile": prints the profile stored in the preference file as the game would load it,
// in the profile's debug summary form followed by the headshots, and changes nothing.
// Returns the exit code: 1 when there is no such file or its profile cannot be read.
int PrintProfile(const LaunchOptions& options);

}  // namespace brimhold
