#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "match/kick_record.h"
#include "platform/engine/component.h"

namespace brimhold {

// The kick vote of a match scene, as the match manager uses it: the user ids kicked from
// this room (never nicknames, which anyone may take), and the stamp that holds back a new
// kick vote right after a round change. The stamp is a room property, so it outlives the
// scene reload that follows the round change. The vote itself is run by the voting framework.
class KickVoter : public Component, public IKickRecord {
public:
  static KickVoter* Instance();

  static constexpr std::uint8_t instanceID = 1;

  std::set<std::string> kickedPlayers;

  bool WasKicked(const std::string& userId) const override { return kickedPlayers.contains(userId); }
  // Writes the room's cooldown stamp: the server time now.
  void MarkCooldownTime() override;
  // The room's cooldown stamp (server milliseconds), if any.
  static std::optional<std::int32_t> CooldownMark();

protected:
  void Awake() override;
};

}  // namespace brimhold
