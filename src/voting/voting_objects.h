#pragma once

namespace brimhold {

// The votes and the chat of a match scene: the kick vote and the round-end vote, each on a
// voter of its own, and the room chat.
void AddVotingObjects();

}  // namespace brimhold
