#pragma once

#include <string>
#include <vector>

#include "platform/net/value.h"

namespace brimhold {

// One option of the round-end vote as its screen shows it.
struct VoteRow {
  std::string property;  // the player property that carries each player's choice
  Value value;           // the candidate
  std::string label;     // shown as text
  int votes = 0;
  bool chosen = false;  // the local player's current choice
};

// Where the round-end screen's rows come from and where a press goes: the next map and
// the next mode, each player's choice in its own player properties, the tally counted
// from the room's players.
class RoundEndVoteRows {
public:
  virtual ~RoundEndVoteRows() = default;
  virtual std::vector<VoteRow> Rows() const;
  virtual void Cast(const VoteRow& row);
};

}  // namespace brimhold
