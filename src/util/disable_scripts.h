#pragma once

#include <functional>
#include <map>
#include <typeindex>
#include <vector>

namespace brimhold {

// Which behaviour classes are switched on, by class. Listeners hear every update; the
// registry belongs to the current client context.
class DisableScripts {
public:
  using ClassUpdate = std::function<void(std::type_index, bool)>;

  static std::map<std::type_index, bool>& Classes();

  static bool RegisterClass(std::type_index type, bool activated);
  static bool UnregisterClass(std::type_index type);
  static bool TryUpdateClass(std::type_index type, bool activated);
  static void UpdateClass(std::type_index type, bool activated);

  // Returns an id for RemoveOnClassUpdate.
  static int AddOnClassUpdate(ClassUpdate listener);
  static void RemoveOnClassUpdate(int id);
};

}  // namespace brimhold
