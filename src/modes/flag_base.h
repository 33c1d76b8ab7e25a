#pragma once

#include <cstdint>

#include "match/team.h"
#include "modes/flag_pickup_type.h"
#include "platform/engine/component.h"
#include "rules/flag_rules.h"

namespace brimhold {

class NetView;
class PlayerStats;

// A flag that players touch, talking to the other clients through its own scene view.
class FlagBase : public Component {
public:
  static constexpr const char* OnPickupRPCName = FlagRules::PickupCall;

  virtual bool CanBePickedUpBy(const PlayerStats& stats) const = 0;
  virtual void OnPickup(const PlayerStats& stats) = 0;
  virtual FlagPickupType GetPickupType(const PlayerStats& stats) const = 0;
  virtual Team GetOtherTeam(Team team) const = 0;

protected:
  // The flag's scene view, made on first use; null outside a room.
  NetView* View() const;

  std::int32_t viewId_ = 0;  // of the flag's scene view
};

}  // namespace brimhold
