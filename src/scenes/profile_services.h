#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event_slot.h"

namespace brimhold {

// Lets the profile answer what the inventory asks it (what the player owns) and the
// inventory answer what the profile asks (default items, weapon prices), in the current
// client context.
void InstallProfileServices();

// Keeps the profile's statistic changes: saved when the game pauses and when the match
// scene goes (the player left the room, or the game quits).
class ProfileSaveTriggers : public Component {
public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  Registration pauseListener_;
};

}  // namespace brimhold
