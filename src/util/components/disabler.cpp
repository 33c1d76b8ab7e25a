/*
 * Turns the whole object off, this component included, on Start.
 */
#include "util/components/disabler.h"

#include "platform/engine/game_object.h"

namespace brimhold {

void Disabler::Start() { gameObject().SetActive(false); }

}  // namespace brimhold
