/*
 * Takes one offline client through a match: opening, deploying, dying, the round's end, the vote
 * and the reload of the scene. Tests act on the manager, the round timer or the room's properties
 * and then step frames of 0.02 s, because phase changes and scene loads take effect in later
 * frames. A reload destroys the scene's objects, so a handle taken before it turns empty and the
 * new manager has to be fetched through Instance().
 */
#include <gtest/gtest.h>

#include "damage/player_damage_handler.h"
#include "match/audio_listener.h"
#include "match/event_handler.h"
#include "match/load_manager.h"
#include "match/player_extensions.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/room_properties.h"
#include "match/round_timer.h"
#include "match/team_helper.h"
#include "offline_match_fixture.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "scenes/game_mode_logic_manager.h"
#include "shop/deploy_menu.h"
#include "util/utility_ui.h"
#include "voting/kick_voter.h"
#include "voting/round_end_result.h"
#include "voting/round_end_voter.h"

namespace brimhold::testing {
namespace {

class MatchManager : public OfflineMatch {};

TEST_F(MatchManager, ARoomModeWithoutLogicAllowsNoSpawnAndEveryQueryLogs) {
  LogCapture log;
  // 9 is accepted as a mode number but has no logic, unlike 99 in the next test, which is refused
  // outright.
  EnterRoom([](PropertyTable& p) { p.Set("GameMode", std::int32_t{9}); });
  EXPECT_EQ(manager_->CurrentGameModeLogic(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Couldn't find gamemodelogic for mode "));
  EXPECT_FALSE(manager_->CanDeploy());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CurrentGameModeLogic null. Trying to get CanDeploy"));
  EXPECT_EQ(manager_->GetSpawnWeapon(), -1);
  EXPECT_EQ(manager_->GetWinner(), "");
  EXPECT_FALSE(manager_->IsInGameMode(Team::All));
  Deploy();
  EXPECT_EQ(manager_->State, LocalPlayerState::NOT_SPAWNED);
  // Deploying was refused above; spawning directly must be refused as well.
  manager_->SpawnPlayer(100, 1, Team::All);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't spawn, current game mode logic is null"));
  EXPECT_FALSE(manager_->Player);
}

TEST_F(MatchManager, AModeNumberThatNamesNoModeIsRefusedNotCast) {
  EnterRoom();
  // Resolved up front, so that the comparison below shows the refused number left the current
  // logic in place.
  GameModeLogicBase* before = manager_->CurrentGameModeLogic();
  ASSERT_NE(before, nullptr);
  LogCapture log;
  PropertyTable changed;
  changed.Set("GameMode", std::int32_t{99});
  // The change is handed straight to the callback; the room's own property keeps its old mode.
  manager_->OnRoomPropertiesUpdate(changed);
  EXPECT_EQ(manager_->CurrentGameModeLogic(), before);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring a game mode that is not a mode: 99"));
}

TEST_F(MatchManager, WithoutAModeInTheRoomDeployingAsksToWait) {
  // The key is removed from the options before the room is made, so the client never sees a mode.
  EnterRoom([](PropertyTable& p) { p.Remove("GameMode"); });
  Deploy();
  ASSERT_FALSE(UtilityUI::Pending().empty());
  EXPECT_EQ(UtilityUI::Pending().back().message, "Getting game mode, please wait!");
  EXPECT_EQ(manager_->State, LocalPlayerState::NOT_SPAWNED);
}

TEST_F(MatchManager, TheVolumeFadesInToThePreferenceOncePerScene) {
  // Set before the room is entered, because the fade takes its target from it.
  PrefStore::Current().SetFloat(PropertyKeys::VolumeKey, 0.5f);
  EnterRoom();
  EXPECT_LT(AudioListener::volume(), 0.1f);
  Frames(10);  // a fifth of a second more
  // The rise fits one unit a second: entering takes 2 frames, so 12 frames of 0.02 s give 0.24.
  // After 32 frames it would be 0.64, but it stops at the preferred 0.5.
  EXPECT_NEAR(AudioListener::volume(), 0.24f, 0.03f);
  Frames(20);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
  PrefStore::Current().SetFloat(PropertyKeys::VolumeKey, 1.0f);
  Frames(50);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);  // done for this scene
}

TEST_F(MatchManager, ADeadPlayerReturnsToTheDeployMenuAfterTheRespawnDelay) {
  EnterRoom();
  Deploy();
  ASSERT_EQ(manager_->State, LocalPlayerState::PLAYING);
  int spectatingEnded = 0;
  const Registration listening = EventHandler::OnSpectatingEnd().Add([&] { ++spectatingEnded; });
  manager_->Player->GetComponent<damage::PlayerDamageHandler>()->Suicide();
  EXPECT_EQ(manager_->State, LocalPlayerState::DEAD);
  EXPECT_FALSE(DeployMenu::Instance()->IsShown());
  // 295 frames are 5.9 s and the 10 below make 6.1 s, so the respawn delay has to end between the
  // two.
  Frames(295);
  EXPECT_EQ(manager_->State, LocalPlayerState::DEAD);
  Frames(10);
  EXPECT_EQ(manager_->State, LocalPlayerState::NOT_SPAWNED);
  EXPECT_EQ(spectatingEnded, 1);
  EXPECT_TRUE(DeployMenu::Instance()->IsShown());
  EXPECT_TRUE(RoomProperties::Instance()->roomCamera->activeSelf());
  // A second deployment shows that death left nothing behind that blocks the next life.
  Deploy();
  EXPECT_EQ(manager_->State, LocalPlayerState::PLAYING);
}

TEST_F(MatchManager, APlayerWhoDiesBeforeTheRoundEndsStaysDownThroughTheCountdown) {
  EnterRoom();
  Deploy();
  manager_->Player->GetComponent<damage::PlayerDamageHandler>()->Suicide();
  RoundTimer::Instance()->EndRound();
  // 350 frames are 7 s. The state still falls back to NOT_SPAWNED, but the menu stays hidden and a
  // direct call to its Deploy spawns nobody.
  Frames(350);  // past the respawn delay, still in the countdown
  ASSERT_EQ(RoundTimer::Instance()->RoundPhase, RoundState::Countdown);
  EXPECT_FALSE(DeployMenu::Instance()->IsShown());
  DeployMenu::Instance()->Deploy();
  Frames(2);
  EXPECT_EQ(manager_->State, LocalPlayerState::NOT_SPAWNED);
  EXPECT_FALSE(manager_->Player);
}

TEST_F(MatchManager, TheCountdownHidesTheDeployMenu) {
  EnterRoom();
  // 2.2 s, enough for the match to open. Without the wait the last check would pass on a menu that
  // had never been shown.
  Frames(110);
  ASSERT_TRUE(DeployMenu::Instance()->IsShown());
  RoundTimer::Instance()->EndRound();
  Frames(2);
  EXPECT_FALSE(DeployMenu::Instance()->IsShown());
}

TEST_F(MatchManager, TheMatchOpensTwoSecondsAfterTheSceneAndNotBefore) {
  int opened = 0;
  // Added before the room is entered, so that an opening that came too early would be counted.
  const Registration listening = EventHandler::OnQueueActivation().Add([&] { ++opened; });
  EnterRoom();
  Frames(90);  // 1.84 s into the scene
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(DeployMenu::Instance()->IsShown());
  DeployMenu::Instance()->Deploy();
  Frames(2);
  EXPECT_EQ(manager_->State, LocalPlayerState::NOT_SPAWNED);
  // Now 104 frames, or 2.08 s, into the scene: just past the two seconds.
  Frames(10);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(DeployMenu::Instance()->IsShown());
  DeployMenu::Instance()->Deploy();
  Frames(2);
  EXPECT_EQ(manager_->State, LocalPlayerState::PLAYING);
}

TEST_F(MatchManager, TheRoundEndShowsTheOverviewCamera) {
  EnterRoom();
  Deploy();
  const GameObject& camera = *RoomProperties::Instance()->roomCamera;
  // Switched off by hand, so that finding it active later proves the round's end turned it on.
  RoomProperties::Instance()->ToggleRoomCamera(false);
  RoundTimer::Instance()->EndRound();
  Frames(2);
  EXPECT_TRUE(camera.activeSelf());
}

TEST_F(MatchManager, AnUndeclaredPhaseByteIsIgnored) {
  EnterRoom();
  LogCapture log;
  std::vector<RoundState> raised;
  const Registration listening = EventHandler::OnPhaseUpdate().Add([&](RoundState s) { raised.push_back(s); });
  // Written as a room property, the way a real phase arrives. Neither the timer's phase nor the
  // listeners may react to it.
  RoomExtensions::SetProperty(PropertyKeys::RoundStateKey, std::uint8_t{7});
  Frames(2);
  EXPECT_EQ(RoundTimer::Instance()->RoundPhase, RoundState::Playing);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring a round phase that is not a phase"));
}

TEST_F(MatchManager, PhaseWritesAreSpacedButEndingARoundIsNot) {
  EnterRoom();
  RoundTimer& timer = *RoundTimer::Instance();
  LogCapture log;
  timer.SyncStateChange(RoundState::Playing, false);
  Frames(1);
  // One frame after the first write, so the cooldown refuses it.
  timer.SyncStateChange(RoundState::Playing, false);
  EXPECT_TRUE(log.Contains("Returning because force = true or not cooled down"));
  // Comes in the same frame as the refused write and still goes through, which shows that ending a
  // round does not wait for the cooldown.
  timer.EndRound();
  Frames(2);
  EXPECT_EQ(timer.RoundPhase, RoundState::Countdown);
  timer.EndRound();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Tried to end round when round has already ended"));
}

TEST_F(MatchManager, ModeContentIsActiveOnlyInItsModes) {
  EnterRoom();
  auto& content = *FindObjectOfType<GameModeLogicManager>();
  GameObject* always = GameObject::Create("NoModes");
  // An entry with an empty mode list counts as belonging to no mode, not to all of them. It goes
  // to the back, so front() is still the map's own entry.
  content.modeObjects.push_back({{}, always});
  content.ApplyMode(GameMode::CTF);
  EXPECT_TRUE(content.modeObjects.front().Objects->activeSelf());
  EXPECT_FALSE(always->activeSelf());
  // The event reaches the same switch as the direct call above.
  EventHandler::OnGameModeUpdateEvent(GameMode::FFA);
  EXPECT_FALSE(content.modeObjects.front().Objects->activeSelf());
}

TEST_F(MatchManager, SettingUpTheNextRoundWritesModeAndSceneAndHoldsBackKickVotes) {
  EnterRoom();
  manager_->CurrentGameModeLogic();
  // A score other than zero, so that the 0 below proves a reset.
  PlayerExtensions::SetProperty(net_.LocalPlayer(), PropertyKeys::ScoreKey, 500);
  manager_->SetupNextRound(GameMode::TDM, "Capital");
  // The mode is stored as a 32-bit integer, and TDM is 1.
  EXPECT_EQ(RoomExtensions::GetProperty(PropertyKeys::GameModeKey), Value(std::int32_t{1}));
  EXPECT_EQ(RoomExtensions::GetProperty(PropertyKeys::SceneNameKey), Value("Capital"));
  EXPECT_EQ(PlayerExtensions::GetIntegerProperty(net_.LocalPlayer(), PropertyKeys::ScoreKey), 0);
  EXPECT_EQ(TeamHelper::GetOurTeam(), Team::None);
  EXPECT_TRUE(KickVoter::CooldownMark());
}

TEST_F(MatchManager, TheKickCooldownStampOutlivesTheSceneReload) {
  EnterRoom();
  Handle<KickVoter> old = KickVoter::Instance();
  ApplyRoundEndResult(GameMode::FFA, "Urban");
  Frames(2);
  // An empty handle proves the scene was reloaded. The stamp is then read with a new voter in
  // place, so it cannot have lived in the old one.
  ASSERT_FALSE(old);
  ASSERT_NE(KickVoter::Instance(), nullptr);
  const std::optional<std::int32_t> stamp = KickVoter::CooldownMark();
  ASSERT_TRUE(stamp);
  // The stamp may not lie in the future, nor more than 100 behind the server's present timestamp.
  EXPECT_LE(*stamp, net_.ServerTimestamp());
  EXPECT_GE(*stamp, net_.ServerTimestamp() - 100);
}

TEST_F(MatchManager, TheVotedSceneReloadsEvenWhenItIsTheCurrentOne) {
  EnterRoom();
  // The scene's name is the same before and after, so the emptied handle is what shows a reload.
  Handle<GameManager> old = manager_;
  ApplyRoundEndResult(GameMode::FFA, "Urban");
  Frames(2);
  EXPECT_FALSE(old);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_TRUE(SceneManager::Current().IsLoaded("Urban"));
}

TEST_F(MatchManager, RoomScenesComeFromTheRoomElseTheDefaults) {
  LogCapture log;
  using Names = std::vector<std::string>;
  // This first call also fills the cache, which makes the second result below a test of its
  // clearing.
  EXPECT_EQ(GameManager::GetRoomScenes(), (Names{"Urban", "Downtown", "Capital", "Overpass"}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Using default scenes"));
  SceneManager::Current().LoadScene("MainMenu");
  RoomOptions options = RandomFreeForAllRoom(net_.ServerTimestamp());
  options.properties.Set("LevelName", "Capital");
  options.properties.Set("AllSceneNames", "Capital,Overpass");
  ASSERT_TRUE(net_.CreateRoom("solo", options));
  Frames(3);
  EXPECT_EQ(GameManager::GetRoomScenes(), (Names{"Capital", "Overpass"}));  // joining cleared the cache
}

TEST_F(MatchManager, WhenTheCountdownRunsOutTheRoomPlaysOnOnceOnTheSameMap) {
  EnterRoom();
  RoundTimer::Instance()->EndRound();
  Frames(2);
  ASSERT_EQ(RoundTimer::Instance()->RoundPhase, RoundState::Countdown);
  ASSERT_TRUE(RoundEndVoter::Instance()->GetVoter()->CastVote("LevelName", Value("Urban")));
  Handle<GameManager> old = manager_;
  // 13 s, after which the old scene must still stand. The 120 frames below add 2.4 s, so the
  // countdown has to run out between about 13 and 15.4 s.
  Frames(13 * 50);
  EXPECT_TRUE(old);
  Frames(120);
  ASSERT_FALSE(old);
  Handle<GameManager> next = GameManager::Instance();
  EXPECT_TRUE(SceneManager::Current().IsLoaded("Urban"));
  EXPECT_EQ(RoundTimer::Instance()->RoundPhase, RoundState::Playing);
  // Two more seconds in the new scene. A second reload from the same countdown would empty the new
  // handle.
  Frames(100);
  EXPECT_TRUE(next) << "the same countdown was acted on twice";
}

TEST_F(MatchManager, SceneNamesFromTheRoomMustBeMaps) {
  LogCapture log;
  SceneManager::Current().LoadScene("MainMenu");
  Frames(1);
  RoomOptions options = RandomFreeForAllRoom(net_.ServerTimestamp());
  // The name reaches the client as a room property and is refused there, so joining leaves the
  // main menu loaded.
  options.properties.Set("LevelName", "Persistent");
  ASSERT_TRUE(net_.CreateRoom("solo", options));
  Frames(3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Refusing to load scene \"Persistent\": it is not one of the maps"));
  EXPECT_TRUE(SceneManager::Current().IsLoaded("MainMenu"));
  // A direct request passes the same check, so a path is refused just like an unlisted scene name.
  LoadManager::LoadNext("../../etc");
  Frames(2);
  EXPECT_TRUE(log.Contains("Refusing to load scene \"../../etc\""));
  EXPECT_TRUE(SceneManager::Current().IsLoaded("MainMenu"));
}

}  // namespace
}  // namespace brimhold::testing
