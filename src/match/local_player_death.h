#pragma once

namespace brimhold {

// The part of the local player's object that kills it at once, as a mode switch needs;
// the player's damage handler is one. The match manager finds it among the components.
class ILocalPlayerDeath {
public:
  virtual ~ILocalPlayerDeath() = default;
  virtual void Suicide() = 0;
};

}  // namespace brimhold
