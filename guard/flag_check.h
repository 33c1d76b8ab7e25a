#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "guard/guard_rules.h"
#include "guard/movement_check.h"
#include "platform/net/protocol/messages.h"

namespace brimhold::guard {

// The two flags of a room in capture the flag, as the calls on their views move them: at
// their bases, carried, or where the master client dropped them. A touch counts only from
// a member whose body's stream puts it at the flag (when the guard knows where the flag
// is), a capture only from one whose stream puts it at its own side's base.
class FlagCheck {
public:
  // Beyond the game's distances: both streams' lag and some.
  static constexpr float SlackMetres = 8;

  // A call on a view of the room: null when it may pass, otherwise why not. master: the
  // room's master client, whose calls move the flags.
  const char* Check(const protocol::Rpc& call, std::int32_t sender, std::int32_t master, const TrackedBody* body,
                    const MapRules* map);

private:
  static std::optional<Vec3> Base(const MapRules& map, std::size_t flag);
  void Follow(const protocol::Rpc& call, std::size_t flag, const MapRules& map);

  const MapRules* map_ = nullptr;          // the map the places below are on
  std::array<std::optional<Vec3>, 2> at_;  // none: carried, or not known
};

}  // namespace brimhold::guard
