/*
 * Builds three separate game objects; on the two vote objects the shared Voter is added first, so
 * it is already there when KickVoter or RoundEndVoter joins it.
 */
#include "voting/voting_objects.h"

#include "platform/engine/game_object.h"
#include "voting/kick_voter.h"
#include "voting/room_chat.h"
#include "voting/round_end_voter.h"

namespace brimhold {

void AddVotingObjects() {
  GameObject* kick = GameObject::Create("KickVoter");
  kick->AddComponent<Voter>();
  kick->AddComponent<KickVoter>();
  GameObject* roundEnd = GameObject::Create("RoundEndVoter");
  roundEnd->AddComponent<Voter>();
  roundEnd->AddComponent<RoundEndVoter>();
  GameObject::Create("RoomChat")->AddComponent<RoomChat>();
}

}  // namespace brimhold
