#pragma once

#include <string>

#include "platform/engine/event_slot.h"
#include "platform/json/json.h"

namespace brimhold {

// What this client saw of the match when the game stops: room, map, mode, round and, for
// every player in the room, the number, name, side, kills, deaths and score. The rounds are
// counted from the one the client joined in: each new round after a countdown is one more.
class MatchSummary {
public:
  MatchSummary();  // listens on the current client's bus
  ~MatchSummary();
  MatchSummary(const MatchSummary&) = delete;
  MatchSummary& operator=(const MatchSummary&) = delete;

  Json Build() const;
  // Writes the summary as one JSON object; false, with the reason in error, when the file
  // cannot be written.
  bool WriteTo(const std::string& path, std::string& error) const;

private:
  int round_ = 1;
  bool countdown_ = false;
  ListenerId phaseListener_ = 0;
};

}  // namespace brimhold
