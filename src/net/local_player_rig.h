#pragma once

namespace brimhold {

class GameObject;
class NetworkObjectToggle;
class PlayerMovement;

// Makes the owner's copy of a player object the local player's body: the body (made at
// the capsule's centre above the spawn point) gets the character capsule, and the
// first-person rig the toggle adopted (or a new "Rig" child) gets the movement, its
// footsteps and sound source and a camera holder. A rig kept from an earlier life is reused.
// The capsule and the movement are handed to the toggle, which turns them off at death.
PlayerMovement* SetUpLocalMovement(GameObject& body, NetworkObjectToggle& toggle);

}  // namespace brimhold
