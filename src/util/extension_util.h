#pragma once

#include <string>
#include <string_view>

namespace brimhold {

class GameObject;

struct ExtensionUtil {
  // The first maxLength characters of s (all of it when shorter). Characters are UTF-8
  // code points, so a name is never cut inside one; a negative length gives "".
  static std::string TruncateLongString(std::string_view s, int maxLength);
  // The first object named name in a depth-first, pre-order walk from root (root
  // included, inactive objects too); nullptr when there is none.
  static GameObject* Search(GameObject& root, std::string_view name);
};

}  // namespace brimhold
