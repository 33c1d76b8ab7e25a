#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/engine/component.h"

namespace brimhold {

// The kick vote of a match scene, as the match manager uses it: the user ids kicked from
// this room (never nicknames, which anyone may take), and the stamp that holds back a new kick vote right after a round change.
// The vote itself is run by the voting framework.
class KickVoter : public Component {
public:
  static KickVoter* Instance();

  std::set<std::string> kickedPlayers;

  bool WasKicked(const std::string& userId) const { return kickedPlayers.contains(userId); }
  void MarkCooldownTime();
  std::optional<double> CooldownMark() const { return cooldownMark_; }

protected:
  void Awake() override;

private:
  std::optional<double> cooldownMark_;  // engine time
};

}  // namespace brimhold
