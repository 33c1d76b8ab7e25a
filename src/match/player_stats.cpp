#include "match/player_stats.h"

#include <algorithm>

#include "match/local_actor.h"
#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct PlayerRegistry {
  std::vector<PlayerStats*> players;
};

std::vector<PlayerStats*>& Registry() { return ClientContext::Current().Get<PlayerRegistry>().players; }

}  // namespace

bool PlayerStats::IsLocal() const { return actorNumber == LocalActor::Number(); }

const std::vector<PlayerStats*>& PlayerStats::Instances() { return Registry(); }

void PlayerStats::OnEnable() { Registry().push_back(this); }

void PlayerStats::OnDisable() { std::erase(Registry(), this); }

}  // namespace brimhold
