#pragma once

#include <vector>

#include "match/team.h"
#include "platform/engine/component.h"

namespace brimhold {

// A player's record on this client: whose object it is and on which side it spawned.
// Every enabled record is listed in Instances() of its client, which the spawn choice and
// the damage rules read. Health, damage and death are added by the damage handling.
class PlayerStats : public Component {
public:
  int actorNumber = 0;
  Team team = Team::None;

  bool IsLocal() const;
  // The enabled records of the current client, oldest first.
  static const std::vector<PlayerStats*>& Instances();

protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace brimhold
