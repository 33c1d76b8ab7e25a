#pragma once

namespace brimhold {

// Registers the networked player templates "rgf" and "marine" with the current client:
// a root with the player's record, its own-death handling, the ownership toggle and the
// networked player, and a "RemoteRoot" child for the third-person body with the remote
// weapon models, the look target and the hit boxes; and the local player's "ragdoll". The owner's copy gets its capsule
// and movement when it is made (the networked player sets them up); the body's parts add their components here.
void RegisterPlayerTemplates();

}  // namespace brimhold
