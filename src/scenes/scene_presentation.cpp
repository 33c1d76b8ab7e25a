/*
 * Hands out the current client context's ScenePresentation by reference, so callers can fill it
 * in.
 */
#include "scenes/scene_presentation.h"

#include "platform/context/client_context.h"

namespace brimhold {

ScenePresentation& ScenePresentation::Current() { return ClientContext::Current().Get<ScenePresentation>(); }

}  // namespace brimhold
