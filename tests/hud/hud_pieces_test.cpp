// The HUD's rules that need no match: tint and ammunition figures, feed lines, when a name
// tag shows, and the reusable panels, faders and pulsers.

#include <gtest/gtest.h>

#include "hud/fader.h"
#include "hud/kill_feed_item.h"
#include "hud/local_damage_ui.h"
#include "hud/name_tags.h"
#include "hud/pulser.h"
#include "hud/ui_notification.h"
#include "hud/weapons_ui.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/game_object.h"
#include "weapons/sniper_scope.h"

namespace brimhold::testing {
namespace {

// The expected values fit 25 / health capped at 1: 100 gives 0.25, 50 gives 0.5, and from 25 down
// the tint is opaque. Zero and negative health need the cap to hold without the division: 25 / -20
// would be a negative alpha.
TEST(HudFigures, TheTintGrowsAsHealthFallsAndIsOpaqueAtZero) {
  struct Case {
    float health, alpha;
  };
  for (const Case& c : {Case{100, 0.25f}, Case{50, 0.5f}, Case{25, 1}, Case{10, 1}, Case{0, 1}, Case{-20, 1}})
    EXPECT_FLOAT_EQ(TintAlpha(c.health), c.alpha) << c.health;
}

TEST(HudFigures, AmmunitionTextRatioAndColour) {
  struct Case {
    bool knife;
    int left, perMagazine, spare;
    const char* text;
    float ratio;
    bool low;
  };
  // The ratio is rounds left over magazine size, and it also picks the colour. 6 of 30 is 0.2 and
  // still normal, while 5 of 30 is about 0.167 and low, so the limit itself does not count as low.
  // A knife gets dashes, ratio 0 and the low colour even though one round is passed in.
  for (const Case& c : {Case{false, 30, 30, 90, "30/<size=15>90</size>", 1, false},
                        Case{false, 6, 30, 0, "6/<size=15>0</size>", 0.2f, false},
                        Case{false, 5, 30, 0, "5/<size=15>0</size>", 5 / 30.0f, true},
                        Case{false, 3, 0, 4, "3/<size=15>4</size>", 0, true},  // no magazine: no division
                        Case{true, 1, 0, 0, "-- / <size=10>--</size>", 0, true}}) {
    const AmmoStats stats = AmmoStatsOf(c.knife, c.left, c.perMagazine, c.spare);
    EXPECT_EQ(stats.text, c.text);
    EXPECT_FLOAT_EQ(stats.ratio, c.ratio);
    // Comparing green alone is enough as long as the two colours differ in that channel.
    EXPECT_EQ(stats.color.g, c.low ? WeaponsUI::AmmoLow.g : WeaponsUI::AmmoNormal.g) << c.text;
  }
}

TEST(HudFeedLine, BracketsOnlyBetweenTwoPlayersAndNamesAsText) {
  // The last field asks for the brackets around the middle word. The line ends in its own newline,
  // so feed lines can be joined as they are.
  EXPECT_EQ(FeedLine({"a", "b", "Rifle", false, "E64A00", "3399FF", true}),
            "<color=#E64A00>a</color> [Rifle] <color=#3399FF>b</color>\n");
  // With the last field false the word stands bare. Empty names still get their colour tags, so
  // the shape of the line does not depend on who is named.
  EXPECT_EQ(FeedLine({"", "", "votefail", false, "FFFFFF", "FFFFFF", false}),
            "<color=#FFFFFF></color> votefail <color=#FFFFFF></color>\n");
  // Markup inside a name or the middle word must not act as markup in the feed. The checks look
  // for the raw tags being gone and leave open how they are neutralised.
  const std::string line = FeedLine({"<b>x</b>", "y", "</color>", false, "E64A00", "E64A00", true});
  EXPECT_EQ(line.find("<b>"), std::string::npos) << line;
  EXPECT_EQ(line.find("[</color>]"), std::string::npos) << line;
}

TEST(HudNameTag, ShowsByDistanceSideAndNearnessToTheMiddle) {
  DrawName enemy, mate;
  enemy.Setup(true, "e");
  mate.Setup(false, "f");
  constexpr float peripheral = 480;
  struct Case {
    const DrawName* tag;
    float z, fromMiddle;
    std::optional<std::string> text;
  };
  const std::string enemyClose = std::string(DrawName::enemySymbol) + "\n<color=#e64a00>e</color>";
  // An enemy shows symbol and name at distance 5 even far off the middle, and nothing at 12 even
  // dead centre. A mate shows just the symbol: at 20 wherever it is on screen, at 40 when it lies
  // within the peripheral distance (100 against 480, not 900). A negative distance hides the tag
  // even in the middle.
  for (const Case& c : {Case{&enemy, 5, 900, enemyClose}, Case{&enemy, 12, 0, std::nullopt},
                        Case{&mate, 20, 900, std::string(DrawName::friendlySymbol)},
                        Case{&mate, 40, 100, std::string(DrawName::friendlySymbol)}, Case{&mate, 40, 900, std::nullopt},
                        Case{&mate, -1, 0, std::nullopt}})
    EXPECT_EQ(c.tag->TextAt(c.z, c.fromMiddle, peripheral), c.text) << c.z << " " << c.fromMiddle;
  // The copy keeps the mate's set-up and changes one flag, so close and centred, where the mate's
  // tag would show, the flag alone decides.
  DrawName hidden = mate;
  hidden.visible = false;
  EXPECT_EQ(hidden.TextAt(2, 0, peripheral), std::nullopt);
}

TEST(HudFader, AFadeTheOtherWayCallsThePendingCallbacksFirst) {
  UiWidget group;
  Fader fader;
  fader.SetFadeObject(&group);
  fader.SnapVisible(false);
  int shown = 0, hidden = 0;
  // The last argument is the current time, not a duration. Update takes the same clock: 0.1 s into
  // a fade of 0.25 s gives 0.1 / 0.25 = 0.4.
  fader.Fade(
      true, [&] { ++shown; }, 0);
  fader.Update(0.1);
  EXPECT_NEAR(group.alpha, 0.4f, 1e-4);
  // The fade in is still under way, so its callback is run here, before any further update;
  // otherwise whoever waits for it would never hear.
  fader.Fade(
      false, [&] { ++hidden; }, 0.1);
  EXPECT_EQ(shown, 1);
  // The fade out counts from full alpha, not from the 0.4 reached before: 1 - (0.2 - 0.1) / 0.25 =
  // 0.6.
  fader.Update(0.2);
  EXPECT_NEAR(group.alpha, 0.6f, 1e-4);
  // 0.35 is the nominal end, and 0.36 is past it whatever the rounding. The count must still be 1
  // after both, so the callback runs once, and the finished fade out also deactivates the group.
  fader.Update(0.35);
  fader.Update(0.36);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(group.active);
}

class HudComponents : public EngineTest {};

TEST_F(HudComponents, AUIFaderFadesInAQuarterSecondWhateverItWasGiven) {
  UiWidget group;
  GameObject* object = GameObject::Create("Fader");
  auto* fader = object->AddComponent<UIFader>();
  fader->group = &group;
  fader->SnapVisible(false);
  int done = 0;
  fader->Fade(true, [&] { ++done; });
  Frames(12);  // 0.24 s
  EXPECT_EQ(done, 0);
  // 14 frames make 0.28 s, past the quarter second.
  Frames(2);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(group.active);
  EXPECT_FLOAT_EQ(group.alpha, 1);
}

TEST_F(HudComponents, TwoQuickHitsHoldTheMarkerThenFadeItIn0375Seconds) {
  auto* ui = GameObject::Create("LocalDamageUI")->AddComponent<LocalDamageUI>();
  Frames(1);
  // The two hits add up to 4. The frame's fade comes off before the cap, so the alpha stands at
  // exactly 3 after it; capping first would leave it below 3.
  ui->AddHit();
  ui->AddHit();
  Frames(1);
  EXPECT_FLOAT_EQ(ui->hitAlpha, LocalDamageUI::MaxHitAlpha);  // 4 less a frame's fade, held at 3
  // Fading 3 in 0.375 s is 8 a second, or 0.16 a frame. 18 frames take off 2.88 and leave 0.12;
  // the next would go to -0.04 and is held at 0.
  Frames(18);                                                 // 0.36 s from 3
  EXPECT_GT(ui->hitAlpha, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(ui->hitAlpha, 0);
}

TEST_F(HudComponents, APulserFollowsItsCurveAndFadesOutWhenStopped) {
  UiWidget group;
  Pulser pulser(&group, [](float t) { return t < 1 ? t : 1.0f; });
  pulser.BeginPulsing();
  // The argument is a time step. After two steps of 0.5 the alpha is the curve's value at 0.5, one
  // step behind the summed time of 1.
  pulser.UpdateGraphic(0.5f);
  pulser.UpdateGraphic(0.5f);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  pulser.StopPulsing(true);
  // The fade out is linear from the alpha at the stop: 0.5, 0.25, 0. Halving at each step would
  // leave 0.125 at the end.
  pulser.UpdateGraphic(1);
  EXPECT_FLOAT_EQ(group.alpha, 0.25f);
  pulser.UpdateGraphic(1);
  EXPECT_FLOAT_EQ(group.alpha, 0);
}

TEST_F(HudComponents, TheScopeOverlayShowsWhileTheWeaponsOverlayObjectIsActive) {
  auto* tags = GameObject::Create("Hud")->AddComponent<PlayerTagCanvas>();
  // Adding the tag canvas must already have made this object, before any frame has run, because
  // the overlay is created beneath it.
  GameObject* holder = GameObject::Find(SniperScope::CanvasName);
  ASSERT_NE(holder, nullptr);
  GameObject* sniper = GameObject::Create(SniperScope::OverlayName, &holder->transform());
  Frames(1);
  EXPECT_TRUE(tags->scope.shown());
  sniper->SetActive(false);
  Frames(1);
  EXPECT_FALSE(tags->scope.shown());
}

TEST_F(HudComponents, PanelsCloseBeforeTheirCallbacksRun) {
  UiWidget root, extra;
  UiButton ok, yes, no;
  auto* message = GameObject::Create("Message")->AddComponent<UINotification>();
  message->activeCheckGO = &root;
  message->enableGO = {&extra};
  message->notificationButton = &ok;
  bool accepted = false;
  // The callback itself reads Active(), so it records the state at the moment it runs. Closing
  // first lets a callback show the panel again without the close undoing it.
  message->Show("hello", [&] { accepted = !message->Active(); });
  EXPECT_TRUE(message->Active());
  ok.Press();
  EXPECT_TRUE(accepted);
  EXPECT_FALSE(extra.active);
  ok.Press();  // closed: nothing bound

  auto* question = GameObject::Create("Question")->AddComponent<UIOptionNotification>();
  question->activeCheckGO = &root;
  question->confirmButton = &yes;
  question->denyButton = &no;
  std::vector<bool> answers;
  question->Show("sure?", [&](bool confirmed) { answers.push_back(confirmed); });
  no.Press();
  // The panel is used a second time. If the handlers of the first Show were still bound, the next
  // press would record two answers instead of one.
  question->Show("sure?", [&](bool confirmed) { answers.push_back(confirmed); });
  yes.Press();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_FALSE(question->Active());
}

}  // namespace
}  // namespace brimhold::testing
