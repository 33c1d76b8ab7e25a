#pragma once

namespace brimhold {

// Registers the networked player templates "rgf" and "marine" with the current client:
// a root with the player's record, its own-death handling and the ownership toggle, and a
// "RemoteRoot" child for the third-person body. Movement, weapons and the body's parts add
// their components to these builders.
void RegisterPlayerTemplates();

}  // namespace brimhold
