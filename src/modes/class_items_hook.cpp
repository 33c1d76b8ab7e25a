/*
 * Looks up the current client's hook on each call and tests the function before using it, because
 * calling an empty std::function throws; the two answers fall back independently.
 */
#include "modes/class_items_hook.h"

#include "platform/context/client_context.h"

namespace brimhold {

ClassItemsHook& ClassItemsHook::Current() { return ClientContext::Current().Get<ClassItemsHook>(); }

std::vector<WeaponLoadout> ClassItemsHook::GetUserLoadout() {
  const auto& source = Current().userLoadout;
  return source ? source() : std::vector<WeaponLoadout>{};
}

int ClassItemsHook::GetPrimaryWepaon() {
  const auto& source = Current().primaryWeapon;
  return source ? source() : -1;
}

}  // namespace brimhold
