/*
 * Finds the current client's world in that client's context.
 */
#include "platform/engine/world.h"

#include "platform/context/client_context.h"

namespace brimhold {

World& World::Current() { return ClientContext::Current().Get<World>(); }

}  // namespace brimhold
