#pragma once

#include <string_view>

namespace brimhold {

// The version the clients greet the server with: players of different versions never meet.
inline constexpr std::string_view GameVersion = "3.345";

}  // namespace brimhold
