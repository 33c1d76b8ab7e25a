/*
 * Starts ENet once even when threads race; a failure is remembered, not retried, and success
 * registers cleanup at exit.
 */
#include "platform/net/enet_init.h"

#include <enet/enet.h>

#include <cstdlib>
#include <mutex>

namespace brimhold {

bool EnsureEnetInitialised() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ok = enet_initialize() == 0;
    if (ok) std::atexit(enet_deinitialize);
  });
  return ok;
}

}  // namespace brimhold
