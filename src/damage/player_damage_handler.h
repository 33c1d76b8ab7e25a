#pragma once

#include "platform/engine/component.h"

namespace brimhold::damage {

// The local player's own death, as the match manager asks for it. Damage from others,
// health and the kill credit belong to the damage handling proper; this is the part that
// a mode switch needs: the local player dies at once and lies dead until it may respawn.
class PlayerDamageHandler : public Component {
public:
  // Kills the local player (weapon -1) when it is alive and not already dead.
  void Suicide();

private:
  bool dead_ = false;
};

}  // namespace brimhold::damage
