#pragma once

#include "match/local_player_death.h"
#include "platform/engine/component.h"

namespace brimhold::damage {

// The local player's own death, as the match manager asks for it. Damage from others,
// health and the kill credit belong to the damage handling proper; this is the part that
// a mode switch needs: the local player dies at once and lies dead until it may respawn.
class PlayerDamageHandler : public Component, public ILocalPlayerDeath {
public:
  // Kills the local player (weapon -1) when it is alive and not already dead.
  void Suicide() override;

  bool IsDead() const { return dead_; }
  // A remote player's death as its owner announced it: its stream is ignored from then on.
  void MarkDead() { dead_ = true; }
  float Health() const { return health_; }
  // The health a remote player's owner reports.
  void UpdateHealth(float health) { health_ = health; }

private:
  bool dead_ = false;
  float health_ = 100;
};

}  // namespace brimhold::damage
