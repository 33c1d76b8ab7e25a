#pragma once

#include "platform/engine/component.h"

namespace brimhold {

// The round-end vote as the match needs it until the players can vote: when the countdown
// has run out, every client carries the room on into a new round of the same mode on the
// same map. Each countdown (told apart by its start time) is acted on once per client, so
// the reloaded scene does not act on it again.
class RoundEndVote : public Component {
protected:
  void Update() override;
};

}  // namespace brimhold
