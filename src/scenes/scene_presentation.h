#pragma once

#include <functional>

#include "scenes/player_body.h"

namespace brimhold {

// What the windowed game adds to the scenes of its client: the HUD and the on-screen controls
// of each match, the animated body under each player's remote root. The headless game and
// the bots leave both empty and build the same scenes without them.
struct ScenePresentation {
  std::function<void()> AddToMatch;
  std::function<BodyScripts(GameObject& remoteRoot)> AddToPlayer;

  static ScenePresentation& Current();
};

}  // namespace brimhold
