#pragma once

#include <string>
#include <string_view>

namespace brimhold {

struct ExtensionUtil {
  // The first maxLength characters of s (all of it when shorter). Characters are UTF-8
  // code points, so a name is never cut inside one; a negative length gives "".
  static std::string TruncateLongString(std::string_view s, int maxLength);
};

}  // namespace brimhold
