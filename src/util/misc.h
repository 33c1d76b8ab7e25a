#pragma once

#include <string_view>

namespace brimhold {

struct Misc {
  // Opens a web or store link through the device; refused links are logged.
  static bool OpenURL(std::string_view url);
};

}  // namespace brimhold
