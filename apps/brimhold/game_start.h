#pragma once

#include "launch_options.h"

namespace brimhold {

// Opens the preferences and installs the authored data for the current client. False,
// with the reasons logged, when the game cannot start (a broken catalogue).
bool StartGameServices(const LaunchOptions& options);

}  // namespace brimhold
