#pragma once

// Three deployed players on Capital in the mode the test picks, over a real server on
// loopback, with the moves and deaths the mode tests need.

#include <vector>

#include "../damage/damage_match_fixture.h"
#include "match/local_player_death.h"
#include "match/team_helper.h"
#include "platform/engine/game_object.h"

namespace brimhold::testing {

class ModeMatch : public DamageMatch {
protected:
  void SetUpIn(GameMode mode, bool armed = false) {
    mode_ = mode;
    armed_ = armed;
    DamageMatch::SetUp();
  }

  std::vector<TestClient*> All() { return {a_, b_, c_}; }

  // The player's side as the viewer sees it.
  Team SideOf(TestClient& viewer, TestClient& player) {
    return viewer.With([&](NetworkService& n) { return TeamHelper::GetTeam(n.FindPlayer(Actor(player))); });
  }

  // Sets the client's own player down at the point (its feet).
  void MoveTo(TestClient& client, Vec3 point) {
    client.With([&](NetworkService&) {
      if (PlayerStats* local = PlayerStats::LocalPlayer()) local->transform().SetPosition(point);
      return 0;
    });
  }

  // The pause screen's suicide of the client's own player.
  void Suicide(TestClient& client) {
    client.With([](NetworkService&) {
      if (GameObject* player = GameManager::Instance()->Player.Get())
        player->GetComponent<ILocalPlayerDeath>()->Suicide();
      return 0;
    });
  }

  // Every client agrees on the answer.
  template <class F> bool Everywhere(F question) {
    for (TestClient* client : All())
      if (!client->With([&](NetworkService&) { return question(); })) return false;
    return true;
  }
};

}  // namespace brimhold::testing
