#pragma once

#include <optional>
#include <string_view>

#include "platform/math/vec3.h"

namespace brimhold {

// The stored place of an on-screen control, as the control layout editor saves it:
// "<name>.CustomUIPosition" holding Base64 of a type byte 0 and three little-endian
// floats, the control's centre in screen pixels (x right, y up). Absent when not saved
// or not readable.
std::optional<Vec3> ReadCustomControlPosition(std::string_view controlName);

}  // namespace brimhold
