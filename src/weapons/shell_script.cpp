/*
 * Each enable schedules a named return to the pool and each disable cancels it, so a reused casing
 * starts a fresh countdown.
 */
#include "weapons/shell_script.h"

#include "platform/engine/game_object.h"
#include "weapons/projectile_pools.h"

namespace brimhold {
namespace {

constexpr const char* kDestroy = "Destroy";

}  // namespace

void ShellScript::OnEnable() {
  Invoke(kDestroy, Lifetime, [this] { ReturnToPool(gameObject()); });
}

void ShellScript::OnDisable() { CancelInvoke(kDestroy); }

}  // namespace brimhold
