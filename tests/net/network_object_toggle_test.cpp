/*
 * Checks how a spawned player object is switched between its local and its remote form. The
 * fixture wires the toggle by hand to bare Marker components, so their enabled flags show what it
 * did. Each test then builds a NetView with a chosen owner and passes it to OnNetworkInstantiate,
 * which settles ownership. One test takes the remote path and goes on to OnDeath, the other the
 * owner's path.
 */
#include "net/network_object_toggle.h"

#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/player_stats.h"
#include "net/player_data.h"
#include "platform/net/net_view.h"
#include "platform/net/network_service.h"

namespace brimhold::testing {
namespace {

class NetworkObjectToggleTest : public EngineTest {
protected:
  void SetUp() override {
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject* player = GameObject::Create("marine(Clone)");
    player->AddComponent<PlayerStats>();
    toggle_ = player->AddComponent<NetworkObjectToggle>();
    toggle_->Controller = player->AddComponent<Marker>();
    toggle_->LocalScripts.emplace_back(player->AddComponent<Marker>());
    toggle_->NetworkScripts.emplace_back(player->AddComponent<Marker>());
    toggle_->RemoteRoot = GameObject::Create("RemoteRoot", &player->transform());
  }
  NetworkObjectToggle* toggle_ = nullptr;
};

TEST_F(NetworkObjectToggleTest, ARemotePlayerShowsItsBodyAndNeverItsCapsule) {
  NetView view(NetworkService::Instance(), 5001, 5);  // someone else's
  view.SetInstantiation("marine", {}, Quat::Identity(), 0, PlayerData::GetData(100, 3, Team::Marines));
  // The handlers must be added before OnNetworkInstantiate, because both notices are raised during
  // that call.
  std::vector<int> spawned;
  const Registration listening = EventHandler::OnPlayerSpawn().Add([&](int id, bool local) {
    spawned.push_back(id);
    EXPECT_FALSE(local);
  });
  int notices = 0;
  Registration registration = toggle_->OnInstantiate.Add([&] { ++notices; });
  toggle_->OnNetworkInstantiate(view);

  EXPECT_FALSE(toggle_->IsMine());
  EXPECT_FALSE(toggle_->Controller->enabled());
  EXPECT_FALSE(toggle_->LocalScripts[0]->enabled());
  EXPECT_TRUE(toggle_->NetworkScripts[0]->enabled());
  EXPECT_TRUE(toggle_->RemoteRoot->activeSelf());
  EXPECT_EQ(toggle_->AdoptedRig(), nullptr);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(spawned, std::vector<int>{5});
  // The actor number matches the view's owner, 5, and the team matches the one packed into the
  // instantiation data.
  const PlayerStats& stats = *toggle_->GetComponent<PlayerStats>();
  EXPECT_EQ(stats.actorNumber, 5);
  EXPECT_EQ(stats.team, Team::Marines);

  // On a remote copy, death stops the network scripts but leaves the body and the object active.
  toggle_->OnDeath();
  EXPECT_FALSE(toggle_->NetworkScripts[0]->enabled());
  EXPECT_TRUE(toggle_->RemoteRoot->activeSelf());
  EXPECT_TRUE(toggle_->gameObject().activeSelf());  // only the owner hides its own object
}

TEST_F(NetworkObjectToggleTest, TheOwnerRunsItsLocalScriptsAndCapsule) {
  NetworkService& net = NetworkService::Instance();
  // The offline room comes first because the view below takes its owner from LocalActorNumber.
  // That match is what makes the toggle count as ours.
  ASSERT_TRUE(net.SetOfflineMode(true));
  ASSERT_TRUE(net.CreateRoom("solo", {}));
  Frames(1);
  NetView view(net, 1001, net.LocalActorNumber());
  view.SetInstantiation("marine", {}, Quat::Identity(), 0, PlayerData::GetData(100, 3, Team::All));
  // Starting disabled, these two can pass the checks below only if the call turns them on. The
  // network script is left as created, so the call has to turn that one off.
  toggle_->Controller->SetEnabled(false);  // as a template leaves them until ownership is known
  toggle_->LocalScripts[0]->SetEnabled(false);
  toggle_->OnNetworkInstantiate(view);

  EXPECT_TRUE(toggle_->IsMine());
  EXPECT_TRUE(toggle_->Controller->enabled());
  EXPECT_TRUE(toggle_->LocalScripts[0]->enabled());
  EXPECT_FALSE(toggle_->NetworkScripts[0]->enabled());
  EXPECT_FALSE(toggle_->RemoteRoot->activeSelf());
  EXPECT_EQ(GameManager::Instance()->State, LocalPlayerState::PLAYING);
}

}  // namespace
}  // namespace brimhold::testing
