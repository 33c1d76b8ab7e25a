#pragma once

#include <string>

#include "match/team.h"
#include "platform/math/vec3.h"

namespace brimhold {

class Component;

// What the layers below the heads-up display tell it on this client: the damage handling
// (every death, the local player's hits and the damage it takes) and the mode logics (the
// out-of-bounds warning, flag lines and markers). The HUD installs itself when it wakes;
// until then, and after it is gone, Current() is null and nothing is shown.
class IHudFeedback {
public:
  virtual ~IHudFeedback() = default;
  // A death on this client: the killer's actor number (-1 for none, the victim's own for
  // a suicide), the weapon id (-1 for none), the victim's actor number and whether the
  // killing hit was a headshot.
  virtual void AddDeathLine(int killer, int weapon, int victim, bool headshot) = 0;
  // The local player's bullet hit someone's hit box there.
  virtual void AddHit(Vec3 position) = 0;
  // The local player took damage from that world position.
  virtual void AttackFrom(Vec3 origin) = 0;
  // The local player captured a flag.
  virtual void AddFlagCapture() = 0;
  // A line for every client's feed (a flag taken, returned or captured); 777 for no player.
  virtual void BroadcastKillFeedItem(int killer, const std::string& method, int victim) = 0;
  // The out-of-bounds warning's text, and whether it shows (it fades in and out).
  virtual void UpdateOutOfBoundsText(const std::string& message) = 0;
  virtual void ToggleOutOfBounds(bool show) = 0;
  // A flag's marker over its world position; hidden when it has none to show.
  virtual void SetFlagMarker(Team team, bool shown, Vec3 position) = 0;

  static IHudFeedback* Current();
  // A component that implements IHudFeedback (anything else installs none).
  static void InstallCurrent(Component* hud);
};

}  // namespace brimhold
