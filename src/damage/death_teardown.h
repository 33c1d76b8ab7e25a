#pragma once

namespace brimhold::damage {

// What on the player's object tears it down when the player dies on this client; the networked
// object toggle is one. The damage handler finds it among the object's components.
class IDeathTeardown {
public:
  virtual ~IDeathTeardown() = default;
  virtual void OnDeath() = 0;
};

}  // namespace brimhold::damage
