#pragma once

#include <string>

#include "platform/input_device/device_bindings.h"

namespace brimhold {

// The keyboard, mouse and controller bindings, in the data folder.
inline constexpr const char* DeviceBindingsFile = "input_bindings.json";

// Reads the bindings; a file that cannot be read or names an unknown key, button, axis or
// virtual input is logged with the field, and the built-in bindings are used instead.
InputBindings LoadDeviceBindings(const std::string& path);
InputBindings ParseDeviceBindings(std::string_view json, const std::string& source, std::string* error);

}  // namespace brimhold
