#pragma once

#include <vector>

#include "match/game_mode.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"

namespace brimhold {

struct GameModeObject {
  std::vector<GameMode> ActiveModes;  // empty: never active
  Handle<GameObject> Objects;
};

// Switches mode-specific scene content (flag bases, ...) on for the modes that use it.
class GameModeLogicManager : public Component {
public:
  std::vector<GameModeObject> modeObjects;

  void ApplyMode(GameMode mode);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  Registration listener_;
};

// Brings the deploy menu back once the local player's body is cleared after a death.
class RespawnGameModeBase : public Component {
protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  Registration listener_;
};

}  // namespace brimhold
