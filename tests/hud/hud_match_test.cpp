// The match HUD on three clients over a real server: kill-feed lines and their colours, the
// local player's notices, event 53's sender rule, the scoreboard, the pause and round-end
// screens.

#include <gtest/gtest.h>

#include "../damage/damage_match_fixture.h"
#include "character/look_handler.h"
#include "controls/touch_controls_overlay.h"
#include "hud/fp_canvas.h"
#include "hud/kill_feed_manager.h"
#include "hud/local_damage_ui.h"
#include "hud/name_tags.h"
#include "hud/pause_canvas.h"
#include "hud/round_end_canvas.h"
#include "hud/scoreboard.h"
#include "match/round_timer.h"
#include "match/team_helper.h"
#include "platform/encoding/safe_text.h"
#include "platform/engine/object_registry.h"
#include "platform/input/input_action.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/pref_store.h"
#include "profile/player_save_handler.h"
#include "profile/save_data_bundle.h"
#include "rules/event_codes.h"
#include "util/color_converter.h"
#include "util/color_keys.h"
#include "util/settings.h"
#include "util/translation_hook.h"
#include "weapons/gun.h"

namespace brimhold::testing {
namespace {

// Taken from the palette, so the tests follow a change of colours. The hex has no leading #, which
// the feed's markup adds.
const std::string kEnemy = ColorConverter::ColorToHex(ColorKeys::Enemy);
const std::string kFriend = ColorConverter::ColorToHex(ColorKeys::Friendly);
const std::string kNeutral = "FFFFFF";

// A match between a, b and c, with a as the master client. The save handler is started separately
// in each client's context, because the friend list and the stored statistics are tested per
// client.
class HudMatch : public DamageMatch {
protected:
  void SetUp() override {
    DamageMatch::SetUp();
    for (TestClient* client : {a_, b_, c_})
      client->With([](NetworkService&) {
        PlayerSaveHandler::Start();
        return 0;
      });
  }

  // Reads the kills back from the saved profile, not from memory. Text that doesn't parse as a
  // bundle gives -1, which can't be mistaken for a count. It has to be called inside On, so that
  // the current preferences are the client's.
  static int StoredKills() {
    const std::string text = PrefStore::Current().GetString("path-Default");
    const auto bundle = SaveDataBundle::FromJson(text);
    return bundle ? bundle->Kills : -1;
  }

  // Hands back a copy of the lines, so they can be checked after leaving the client's context.
  std::vector<KillFeedItem> Feed(TestClient& client) {
    return client.With([](NetworkService&) { return KillFeedManager::Instance()->items(); });
  }

  // Runs f in the client's context for callers that don't need the network service. The auto
  // return type drops references, so a text or number comes back as a copy. A pointer would still
  // lead to the client's own object and should be used within the call.
  template <class F> auto On(TestClient& client, F&& f) {
    return client.With([&](NetworkService&) { return f(); });
  }

  // Puts a and b on one side and c on the other. The frames that follow let the choice reach the
  // other clients, since each viewer colours names by its own team and the other player's.
  void SetTeams() {
    On(*a_, [] { TeamHelper::SetOurTeam(Team::RGF); });
    On(*b_, [] { TeamHelper::SetOurTeam(Team::RGF); });
    On(*c_, [] { TeamHelper::SetOurTeam(Team::Marines); });
    Frames(10);
  }

  // Sends the raw event from the given client instead of going through its feed manager, which
  // lets a test send lines in another player's name. The payload order is killer, method, victim,
  // with both actors as 32-bit integers. The receivers include the sender, so its own feed is
  // tested too.
  void RaiseFeedLine(TestClient& from, int killer, const std::string& method, int victim) {
    from.With([&](NetworkService& n) {
      RaiseEventOptions all;
      all.Receivers = ReceiverGroup::All;
      const ValueArray payload{Value(std::int32_t{killer}), Value(method), Value(std::int32_t{victim})};
      return n.RaiseEvent(EventCodes::KillFeedMessage, Value(payload), all);
    });
    Frames(10);
  }

  std::string DeathMessage(TestClient& client) {
    return On(client, [] { return FPCanvas::Instance()->localKillText->text(); });
  }
};

TEST_F(HudMatch, AKillShowsOneLineOnEveryClientColouredByRelation) {
  SetTeams();
  // 500 damage is enough to kill with one hit. The other tests use it the same way.
  Hit(*a_, *c_, 500);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  struct Seen {
    TestClient* viewer;
    std::string killer, victim;
  };
  // Each row is a viewer with the colours it should see for killer and victim. Relation is judged
  // from the viewer's side: a and b see a friend kill an enemy, while c sees an enemy kill a
  // friend, namely itself.
  for (const Seen& seen : {Seen{a_, kFriend, kEnemy}, Seen{b_, kFriend, kEnemy}, Seen{c_, kEnemy, kFriend}}) {
    const std::vector<KillFeedItem> feed = Feed(*seen.viewer);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].killerName, "a");
    EXPECT_EQ(feed[0].victimName, "c");
    // The brackets are there even though the method is empty here, which is why the text on screen
    // below contains a bare [].
    EXPECT_TRUE(feed[0].IncludeBrackets);
    EXPECT_EQ(feed[0].killerColorHex, seen.killer);
    EXPECT_EQ(feed[0].victimColorHex, seen.victim);
    EXPECT_EQ(feed[0].isLocalVictim, seen.viewer == c_);
  }
  // Being killed by someone else leaves this message empty. The suicide test shows it filled.
  EXPECT_EQ(DeathMessage(*c_), "");
  // The feed text on screen is the line, killer and victim in their colours.
  EXPECT_EQ(On(*b_, [] { return FPCanvas::Instance()->killFeed->text(); }),
            "<color=#" + kFriend + ">a</color> [] <color=#" + kEnemy + ">c</color>\n");
}

// The points are 100 for the kill and 10 for the headshot, 110 together. They appear at once as a
// gain for the killer alone; b, who only watched, gets nothing.
TEST_F(HudMatch, AHeadshotKillShowsTheHeadshotNoticeAndItsPoints) {
  Hit(*a_, *c_, 500, true);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  Frames(5);
  EXPECT_EQ(On(*a_, [] { return LocalDamageUI::Instance()->cashGain(); }), 110);
  EXPECT_EQ(On(*a_, [] { return FPCanvas::Instance()->cashText->text(); }), "+110");
  const std::string notices = On(*a_, [] { return FPCanvas::Instance()->activityText->text(); });
  EXPECT_NE(notices.find("10 - Headshot"), std::string::npos) << notices;
  EXPECT_NE(notices.find("100 - Enemy Killed"), std::string::npos) << notices;
  EXPECT_EQ(On(*b_, [] { return LocalDamageUI::Instance()->cashGain(); }), 0);
  // The gain and the total are separate texts. The total is read only after this wait, when the
  // 110 shows in it.
  Seconds(1.5);
  EXPECT_EQ(On(*a_, [] { return FPCanvas::Instance()->scoreText->text(); }), "$110");
}

TEST_F(HudMatch, ASuicideShowsDeathWithoutAVictimAndTheDeathMessageOnTheVictim) {
  On(*c_, [] { PauseCanvas::Instance()->Suicide(); });
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  for (TestClient* viewer : {a_, b_, c_}) {
    const std::vector<KillFeedItem> feed = Feed(*viewer);
    ASSERT_EQ(feed.size(), 1u);
    // The player who died stands in the killer's place and the victim's name is empty, so the line
    // reads as c followed by the bracketed method.
    EXPECT_EQ(feed[0].killerName, "c");
    EXPECT_EQ(feed[0].killMethod, "Death");
    EXPECT_EQ(feed[0].victimName, "");
    EXPECT_TRUE(feed[0].IncludeBrackets);
  }
  EXPECT_EQ(DeathMessage(*c_), "[Suicide] c");
  EXPECT_EQ(DeathMessage(*a_), "");
}

TEST_F(HudMatch, OnlyTheActingPlayerOrTheMasterClientSendsAFeedLine) {
  RaiseFeedLine(*b_, Actor(*a_), "forged", KillFeedManager::NoKillerID);  // b speaks for a
  RaiseFeedLine(*c_, KillFeedManager::NoKillerID, "forged", Actor(*b_));  // c is not the master
  // RaiseFeedLine has already run ten frames after each event, so an empty feed means the lines
  // were refused, not that they are still on their way. The senders' own feeds are empty as well.
  for (TestClient* viewer : {a_, b_, c_}) EXPECT_TRUE(Feed(*viewer).empty());
  RaiseFeedLine(*b_, Actor(*b_), "took the RGF flag", KillFeedManager::NoKillerID);
  RaiseFeedLine(*a_, KillFeedManager::NoKillerID, "<b>votepass</b>", Actor(*c_));  // a is the master
  for (TestClient* viewer : {a_, b_, c_}) {
    const std::vector<KillFeedItem> feed = Feed(*viewer);
    // Exactly two: the two allowed lines, with nothing left over from the forged ones.
    ASSERT_EQ(feed.size(), 2u);
    EXPECT_EQ(feed[0].killMethod, "took the RGF flag");
    // An empty victim name doesn't decide the brackets by itself: the suicide line has no victim
    // name either, yet keeps them.
    EXPECT_FALSE(feed[0].IncludeBrackets);
    EXPECT_EQ(feed[0].victimColorHex, kNeutral);
    EXPECT_EQ(feed[1].killerName, "");
    EXPECT_EQ(feed[1].killerColorHex, kNeutral);
  }
  // The method is text, never markup.
  const std::string text = On(*b_, [] { return KillFeedManager::Instance()->text(); });
  EXPECT_EQ(text.find("<b>votepass"), std::string::npos) << text;
}

// Covers two kinds of bad input. A payload of the wrong shape is dropped whole, while a
// well-formed line with an overlong method or an unknown victim is still shown in a reduced form.
TEST_F(HudMatch, AMalformedOrOversizedFeedLineChangesNothingOrIsCut) {
  b_->With([&](NetworkService& n) {
    RaiseEventOptions all;
    all.Receivers = ReceiverGroup::All;
    // One element instead of three.
    n.RaiseEvent(EventCodes::KillFeedMessage, Value(ValueArray{Value(std::int32_t{Actor(*b_)})}), all);
    // The right number of elements, but with a text where the killer's actor number belongs.
    n.RaiseEvent(EventCodes::KillFeedMessage,
                 Value(ValueArray{Value(std::string("x")), Value(std::string("y")), Value(std::int32_t{1})}), all);
    return 0;
  });
  Frames(10);
  EXPECT_TRUE(Feed(*a_).empty());
  // b speaks for itself here, so the sender rule lets the line through and only the length and the
  // victim are in question.
  RaiseFeedLine(*b_, Actor(*b_), std::string(500, 'w'), 4242);
  const std::vector<KillFeedItem> feed = Feed(*a_);
  ASSERT_EQ(feed.size(), 1u);
  EXPECT_EQ(feed[0].killMethod.size(), KillFeedManager::MaxMethodLength);
  EXPECT_EQ(feed[0].victimName, "anon");  // no such member
}

TEST_F(HudMatch, APlayerNoLongerInTheRoomIsShownInTheNeutralColour) {
  SetTeams();
  const int gone = Actor(*c_) + 100;  // an actor number nobody in the room has
  // Added straight to a's feed, so no event is sent and the sender rule plays no part. The teams
  // set above are what make c an enemy to a.
  On(*a_, [&] { KillFeedManager::Instance()->AddItem(gone, "AK-47", Actor(*c_)); });
  const std::vector<KillFeedItem> feed = Feed(*a_);
  ASSERT_EQ(feed.size(), 1u);
  EXPECT_EQ(feed[0].killerColorHex, kNeutral);
  EXPECT_EQ(feed[0].victimColorHex, kEnemy);
}

TEST_F(HudMatch, TheSixthLinePushesOutTheOldest) {
  for (int i = 0; i < 6; ++i) On(*a_, [&] { KillFeedManager::Instance()->AddItem(777, std::to_string(i), 777); });
  const std::vector<KillFeedItem> feed = Feed(*a_);
  ASSERT_EQ(feed.size(), KillFeedManager::MaxNotify);
  EXPECT_EQ(feed.front().killMethod, "1");
  EXPECT_EQ(feed.back().killMethod, "5");
}

TEST_F(HudMatch, TheScoreboardOrdersByKillsAndRefreshesEveryThreeSeconds) {
  // Lists the names from top to bottom as b sees them. Inactive boards and rows are skipped
  // because they can still exist without being on screen.
  auto names = [&] {
    return On(*b_, [] {
      std::vector<std::string> shown;
      for (const Scoreboard& board : ScoreboardCanvas::Instance()->scoreboards)
        if (board.Parent->active)
          for (const auto& entry : board.CreatedEntries)
            if (entry->row->active) shown.push_back(entry->playerName->text());
      return shown;
    });
  };
  Hit(*a_, *c_, 500);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  Frames(10);
  On(*b_, [] { ScoreboardCanvas::Instance()->Show(); });
  std::vector<std::string> shown = names();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "a");
  // Raises c to 5 kills against a's 1 by writing the player property directly, so no further
  // deaths are needed to change the order.
  On(*c_, [] {
    PropertyTable kills;
    kills.Set(std::string(PropertyKeys::KillsKey), std::int32_t{5});
    return NetworkService::Instance().SetPlayerProperties(kills);
  });
  // Enough frames for the property to arrive, but well short of the three-second refresh. The old
  // order seen next is therefore the board waiting, not the network.
  Frames(10);
  EXPECT_EQ(names()[0], "a");  // not yet refreshed
  Seconds(3);
  EXPECT_EQ(names()[0], "c");
  // The local row is yellow and has no friend button; another row's button adds a friend.
  On(*b_, [] {
    for (const auto& entry : ScoreboardCanvas::Instance()->scoreboards[0].CreatedEntries) {
      // The rows of a and b are checked; c's row matches neither branch. Pressing the button has
      // to store the friend and also lock the button, so that the same name can't be added twice
      // from this row.
      if (entry->local) {
        EXPECT_FALSE(entry->friendsButton->active);
        EXPECT_EQ(entry->playerName->settings.color.g, ScoreboardEntry::localColor.g);
      } else if (entry->info == "a") {
        entry->friendsButton->Press();
        EXPECT_TRUE(PlayerSaveHandler::IsFriends("a"));
        EXPECT_FALSE(entry->friendsButton->interactable);
        EXPECT_EQ(entry->friendsButton->label().text(), "added");
      }
    }
  });
}

// The player is alive, so the press must end in a notice. The confirmation is checked as well,
// because opening it would offer a switch that isn't allowed.
TEST_F(HudMatch, ASwitchWhileAliveIsRefusedWithoutAQuestion) {
  On(*a_, [] {
    ScoreboardCanvas& board = *ScoreboardCanvas::Instance();
    board.Show();
    board.switchButton->Press();
    EXPECT_TRUE(board.MenuNotification->Active());
    EXPECT_EQ(board.MenuNotification->notificationMessage->text(), "err_noswitch");
    EXPECT_FALSE(board.MenuMiniConfirmation->Active());
  });
}

TEST_F(HudMatch, WhereTheModeAllowsItADeadPlayerIsAskedBeforeSwitching) {
  Hit(*a_, *b_, 500);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  On(*b_, [] {
    // Set by hand on b's client, so the test doesn't depend on what the fixture's mode allows by
    // default. Being dead is the other condition, met by the hit above.
    GameManager::Instance()->CurrentGameModeLogic()->canChangeTeams = true;
    const Team before = TeamHelper::GetOurTeam();
    ScoreboardCanvas& board = *ScoreboardCanvas::Instance();
    board.Show();
    board.switchButton->Press();
    EXPECT_FALSE(board.MenuNotification->Active());
    EXPECT_TRUE(board.MenuMiniConfirmation->Active());
    EXPECT_EQ(board.MenuMiniConfirmation->notificationMessage->text(), "Are you sure?");
    board.MenuMiniConfirmation->denyButton->Press();
    EXPECT_FALSE(board.MenuMiniConfirmation->Active());
    EXPECT_EQ(TeamHelper::GetOurTeam(), before);  // a refusal changes nothing
  });
}

TEST_F(HudMatch, ThePauseInputOpensAndClosesThePauseScreenAndDyingClosesIt) {
  auto paused = [&](TestClient& client) { return On(client, [] { return PauseCanvas::Instance()->Active(); }); };
  // Holds the button for two frames and then leaves it up for two. The game reads input as frames
  // run, so it needs to see the press, and then the release, before another tap can count as a new
  // one.
  auto tapPause = [&] {
    On(*a_, [] { VirtualInput::Current().PressButton(InputAction::Pause, InputSource::Screen); });
    Frames(2);
    On(*a_, [] { VirtualInput::Current().ReleaseButton(InputAction::Pause, InputSource::Screen); });
    Frames(2);
  };
  EXPECT_FALSE(paused(*a_));
  tapPause();
  EXPECT_TRUE(paused(*a_));
  // The play HUD is hidden while the pause screen is up.
  EXPECT_FALSE(On(*a_, [] { return FPCanvas::Instance()->Canvas->active; }));
  EXPECT_TRUE(On(*a_, [] { return PauseCanvas::Instance()->deathButton->active; }));
  tapPause();
  EXPECT_FALSE(paused(*a_));
  // The third tap opens the screen again, so that there is something for the death to close.
  tapPause();
  Hit(*b_, *a_, 500);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  EXPECT_FALSE(paused(*a_));
}

TEST_F(HudMatch, ThePauseScreensInvertTogglesAndControlsSizeApplyAtOnce) {
  On(*a_, [] {
    TouchControlsOverlay* controls = GameObject::Create("TouchControls")->AddComponent<TouchControlsOverlay>();
    // The size before any change. The check further down expects 1.5 times this, which holds
    // because the controls start at scale 1: a button 100 wide becomes 150.
    const float fireBefore = controls->ButtonWidget(InputAction::Fire)->layout.size.x;
    PauseCanvas& pause = *PauseCanvas::Instance();
    pause.Show();
    // The toggles are turned from whatever they are now, so the test works with either starting
    // value. Setting one to the value it already has would prove nothing.
    const bool invertY = LookInversion::Current().invertY;
    pause.invertY->SetIsOn(!invertY);
    EXPECT_EQ(LookInversion::Current().invertY, !invertY) << "the look turns the new way while alive";
    pause.invertX->SetIsOn(!LookInversion::Current().invertX);
    // The inversion used for looking and the stored setting must agree after a single toggle.
    EXPECT_EQ(LookInversion::Current().invertX, utility::Settings::GetInvertX());
    pause.controlsScaleSlider->SetValue(1.5f);
    EXPECT_FLOAT_EQ(utility::Settings::GetControlsScale(), 1.5f);
    EXPECT_FLOAT_EQ(controls->ButtonWidget(InputAction::Fire)->layout.size.x, fireBefore * 1.5f);
    // A new set of controls (the next match) starts at the stored size.
    TouchControlsOverlay* next = GameObject::Create("TouchControls")->AddComponent<TouchControlsOverlay>();
    EXPECT_FLOAT_EQ(next->controlsScale(), 1.5f);
  });
}

// The same match with the players' weapons.
class ArmedHudMatch : public HudMatch {
protected:
  void SetUp() override {
    // Comes before the base set-up, so the flag is in place when that runs. Going through
    // HudMatch::SetUp also keeps the save handlers started.
    armed_ = true;
    HudMatch::SetUp();
  }
};

TEST_F(ArmedHudMatch, TheTouchControlsShowTheDrawnWeaponsNameAndItsFireMode) {
  On(*a_, [] { GameObject::Create("TouchControls")->AddComponent<TouchControlsOverlay>(); });
  // The weapon in hand is the one that is enabled; the result is null when none is. Both this and
  // labels search the current context, so they are called only inside On. labels takes the first
  // overlay and needs one to exist.
  auto drawn = [] {
    for (Weapon* weapon : FindObjectsOfType<Weapon>())
      if (weapon->isActiveAndEnabled()) return weapon;
    return static_cast<Weapon*>(nullptr);
  };
  auto labels = [] { return FindObjectsOfType<TouchControlsOverlay>().front(); };
  On(*a_, [] { VirtualInput::Current().PressButton(InputAction::SwitchWeapon, InputSource::Screen); });
  Frames(2);
  On(*a_, [] { VirtualInput::Current().ReleaseButton(InputAction::SwitchWeapon, InputSource::Screen); });
  // Waits for the name instead of counting frames, as drawing a weapon may take a while. The null
  // check comes first because WeaponName is called on the same result.
  ASSERT_TRUE(FramesUntil([&] {
    return On(*a_, [&] { return drawn() != nullptr && labels()->weaponLabel().text() == drawn()->WeaponName(); });
  })) << "the switch hands the weapon's name to the controls";
  // Empty when nothing is drawn or the weapon isn't a gun, which has no fire mode to show.
  const auto mode = [&] {
    return On(*a_, [&] {
      const auto* gun = dynamic_cast<const Gun*>(drawn());
      return gun ? std::optional<FireType>(gun->GunType()) : std::nullopt;
    });
  };
  const std::optional<FireType> before = mode();
  ASSERT_TRUE(before) << "the first weapon drawn is a gun";
  EXPECT_TRUE(On(*a_, [&] { return labels()->fireModeLabel().text() == utility::Translate(ToString(*before)); }));
  On(*a_, [] { VirtualInput::Current().PressButton(InputAction::FireMode, InputSource::Screen); });
  Frames(2);
  On(*a_, [] { VirtualInput::Current().ReleaseButton(InputAction::FireMode, InputSource::Screen); });
  Frames(2);
  const std::optional<FireType> after = mode();
  // Compared with the mode the gun itself now reports, not with a fixed next one, so the order in
  // which modes cycle can change without breaking the test.
  EXPECT_TRUE(On(*a_, [&] { return labels()->fireModeLabel().text() == utility::Translate(ToString(*after)); }))
      << "the label follows the mode as it cycles";
}

TEST_F(HudMatch, WhileDeadThereIsNoSuicideButtonAndASuicideDoesNothing) {
  Hit(*b_, *a_, 500);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  // Counted after a's death has reached everyone, so that kill is already included and only a
  // further one would change the number.
  const int killsBefore = EventsReceived(*b_, EventCodes::Kill);
  On(*a_, [] {
    PauseCanvas& pause = *PauseCanvas::Instance();
    pause.Show();
    EXPECT_FALSE(pause.deathButton->active);
    // Called directly although the button is hidden, since hiding it isn't enough: the call itself
    // has to do nothing for a dead player.
    pause.Suicide();
  });
  // Gives a wrongly sent event time to reach b. Without this wait the counts below would match
  // even if one had been sent.
  Frames(30);
  EXPECT_EQ(EventsReceived(*b_, EventCodes::Kill), killsBefore);
  EXPECT_EQ(deaths_[b_].size(), 1u);
}

TEST_F(HudMatch, TheScoreboardOffersTheTeamSwitchOnlyWhilePlaying) {
  // Opens and closes the board on each call, so the button's state is read from a fresh Show and
  // not left over from the earlier phase.
  auto switchShown = [&](TestClient& viewer) {
    return On(viewer, [] {
      ScoreboardCanvas& board = *ScoreboardCanvas::Instance();
      board.Show();
      const bool shown = board.switchButton->active;
      board.Close();
      return shown;
    });
  };
  EXPECT_TRUE(switchShown(*b_));
  // a is the master client and starts the countdown. The test then waits until b has the new
  // phase, because b's board goes by its own copy of it.
  On(*a_, [] { RoundTimer::Instance()->SyncStateChange(RoundState::Countdown, true); });
  ASSERT_TRUE(
      FramesUntil([&] { return On(*b_, [] { return RoundTimer::Instance()->RoundPhase; }) == RoundState::Countdown; }));
  EXPECT_FALSE(switchShown(*b_));
}

TEST_F(HudMatch, ASeventhNoticePushesOutTheFirstAndTheNoticesClearAfterEightAndAHalfSeconds) {
  auto notices = [&] { return On(*a_, [] { return FPCanvas::Instance()->NotificationsTextUI->text(); }); };
  On(*a_, [] {
    // Notices 1 to 7 go in and six are kept, so 1 is lost. Each ends with a line break, the last
    // one included.
    for (int i = 1; i <= 7; ++i) FPCanvas::Instance()->AddNotification(std::to_string(i));
  });
  EXPECT_EQ(notices(), "2\n3\n4\n5\n6\n7\n");
  Frames(84, 0.1);  // 8.4 s
  EXPECT_EQ(notices(), "2\n3\n4\n5\n6\n7\n");
  // Two more frames of 0.1 s make 8.6 s. The checks at 8.4 and 8.6 lie on either side of the 8.5 s
  // limit, with room for rounding.
  Frames(2, 0.1);
  EXPECT_EQ(notices(), "");
}

// Two ways to open the same board: the input shows it only for as long as it is held, while the
// HUD button flips it with each press. The button acts within the call, so no frames are run
// between its checks.
TEST_F(HudMatch, TheScoreboardInputHoldsTheScoreboardOpenAndTheHudButtonToggles) {
  auto shown = [&] { return On(*a_, [] { return ScoreboardCanvas::Instance()->Active(); }); };
  On(*a_, [] { VirtualInput::Current().PressButton(InputAction::Scoreboard, InputSource::Screen); });
  Frames(3);
  EXPECT_TRUE(shown());
  On(*a_, [] { VirtualInput::Current().ReleaseButton(InputAction::Scoreboard, InputSource::Screen); });
  Frames(2);
  EXPECT_FALSE(shown());
  On(*a_, [] { FPCanvas::Instance()->scoreboardButton->Press(); });
  EXPECT_TRUE(shown());
  On(*a_, [] { FPCanvas::Instance()->scoreboardButton->Press(); });
  EXPECT_FALSE(shown());
}

TEST_F(HudMatch, LeavingFromThePauseScreenSavesTheStatistics) {
  Hit(*a_, *c_, 500);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  // Anything but 1 will do here, as the profile may not have been saved yet and would then read as
  // -1.
  EXPECT_NE(On(*a_, [] { return StoredKills(); }), 1);
  On(*a_, [] { PauseCanvas::Instance()->LeaveRoom(); });
  // Read with no frames in between, so the save has to be finished by the time LeaveRoom comes
  // back. Leaving the room itself takes some frames more, as the next check allows.
  EXPECT_EQ(On(*a_, [] { return StoredKills(); }), 1);
  EXPECT_TRUE(FramesUntil([&] { return !a_->net->InRoom(); }));
}

TEST_F(HudMatch, TheRoundEndScreenShowsTheWinnerAndCountsAVote) {
  // The master ends the round by moving to the countdown, and b's screen has to open from the
  // phase it receives.
  On(*a_, [] { RoundTimer::Instance()->SyncStateChange(RoundState::Countdown, true); });
  ASSERT_TRUE(FramesUntil([&] { return On(*b_, [] { return RoundEndCanvas::Instance()->Canvas->active; }); }));
  Seconds(1);
  On(*b_, [] {
    const RoundEndCanvas& screen = *RoundEndCanvas::Instance();
    EXPECT_NE(screen.winnerText->text().find("<color=#FAA00F>"), std::string::npos);
    EXPECT_NE(screen.winnerText->text().find("</color>\nWon the Match"), std::string::npos);
    EXPECT_FALSE(screen.VotingText->text().empty());
    // Guards the index below. A failed ASSERT leaves only this lambda, not the whole test.
    ASSERT_FALSE(screen.rowButtons.empty());
    screen.rowButtons[0]->Press();
  });
  Seconds(1.5);
  // b voted but a's label is read, so the vote must have crossed the network and been counted on
  // another client.
  const std::string tally = On(*a_, [] { return RoundEndCanvas::Instance()->rowButtons[0]->label().text(); });
  EXPECT_NE(tally.find("<b>1</b>"), std::string::npos) << tally;
  EXPECT_FALSE(On(*a_, [] { return FPCanvas::Instance()->Canvas->active; }));
}

}  // namespace
}  // namespace brimhold::testing

namespace brimhold::testing {
namespace {

// Uses the plain match fixture because these players need nicknames chosen by the test.
class HudNames : public MatchFixture {};

// A nickname written as markup shows as written in the feed, the scoreboard and the tag.
TEST_F(HudNames, MarkupInANicknameShowsAsText) {
  const std::string name = "<color=red>boss</color>";
  TestClient& host = Host(name, "Capital");
  TestClient& guest = Guest("g", "Capital");
  Seconds(2.5);
  for (TestClient* client : {&host, &guest})
    client->With([](NetworkService&) {
      DeployMenu::Instance()->Deploy();
      return 0;
    });
  // The guest needs its own player and the host's, since the feed, the board and the tag all look
  // the host up on the guest's side.
  ASSERT_TRUE(FramesUntil([&] {
    return guest.With([&](NetworkService& n) {
      return NetworkPlayer::LocalPlayer() && PlayerStats::Find(host.net->LocalActorNumber()) && n.InRoom();
    });
  }));
  // The form in which a nickname is displayed. The raw name must not turn up in the feed, as its
  // tags would then be taken as colour markup.
  const std::string shown = PlayerText(name);
  guest.With([&](NetworkService&) {
    KillFeedManager::Instance()->AddItem(host.net->LocalActorNumber(), "gun", 777);
    EXPECT_NE(KillFeedManager::Instance()->text().find(shown), std::string::npos);
    EXPECT_EQ(KillFeedManager::Instance()->text().find(name), std::string::npos);
    ScoreboardCanvas::Instance()->Show();
    bool found = false;
    for (const auto& entry : ScoreboardCanvas::Instance()->scoreboards[0].CreatedEntries)
      found = found || entry->playerName->text() == shown;
    EXPECT_TRUE(found);
    // A camera 5 units in front of the host's head, looking at it.
    PlayerTagCanvas& tags = *PlayerTagCanvas::Instance();
    const Vec3 head = PlayerStats::Find(host.net->LocalActorNumber())->transform().position() +
                      Vec3{0, PlayerTagCanvas::HeadHeight, 0};
    Camera camera;
    camera.position = head - Vec3{0, 0, 5};
    tags.camera = camera;
    // Walls are left out, so the tag doesn't depend on what the map has between the camera and the
    // host.
    tags.wallsHide = false;
    return 0;
  });
  // The tags follow the new camera only once frames have run.
  Frames(2);
  guest.With([&](NetworkService&) {
    const UiText* tag = PlayerTagCanvas::Instance()->TagOf(host.net->LocalActorNumber());
    // An ASSERT can't be used in a lambda that returns a value, so the null case is reported here
    // and left by hand on the next line.
    EXPECT_NE(tag, nullptr);
    if (!tag) return 0;
    EXPECT_TRUE(tag->active);
    EXPECT_NE(tag->text().find(shown), std::string::npos) << tag->text();
    return 0;
  });
}

}  // namespace
}  // namespace brimhold::testing
