#pragma once

#include "platform/input_device/device_bindings.h"

namespace brimhold {

// The desktop keyboard and mouse and the game controller, bound to the game's virtual
// inputs, for the platform's event pump.
InputBindings DefaultDeviceBindings();

}  // namespace brimhold
