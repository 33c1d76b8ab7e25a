#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "character/movement_fixture.h"
#include "match/event_handler.h"

namespace brimhold {
namespace {

// A drop from a height onto open ground: the damage taken (none when empty), whether a
// small impact was raised and whether the landing sound played.
struct Drop {
  float height;
  std::optional<float> damage;
  bool impact;
  bool landSound;
};

void PrintTo(const Drop& drop, std::ostream* out) { *out << drop.height << " m"; }

class FallDamage : public testing::MovementTest, public ::testing::WithParamInterface<Drop> {
protected:
  // Where a standing player's body rests on open ground of the Capital map.
  static constexpr Vec3 Ground{-90, 0, -8};

  FallDamage() {
    LoadMap("Capital");
    fallListener = EventHandler::OnFall().Add([this](float amount) { fallEvents.push_back(amount); });
    impactListener = EventHandler::OnSmallImpact().Add([this] { ++impacts; });
  }
  float StandingHeight() {
    Spawn(Ground);
    Run(0.5f);
    const float height = Position().y;
    Destroy(body);
    Frames(1);
    return height;
  }

  Registration fallListener, impactListener;
  std::vector<float> fallEvents;
  int impacts = 0;
};

TEST_P(FallDamage, FollowsTheHeightOfTheFall) {
  const Drop& drop = GetParam();
  const float standing = StandingHeight();
  audio().Clear();
  // A new player starts in the air, so its fall counts from here.
  Spawn(Ground + Vec3{0, standing - 1.02f + drop.height, 0});
  Run(3);
  ASSERT_TRUE(movement->Grounded);
  EXPECT_NEAR(movement->fallDistance, drop.height, 0.01f);
  if (drop.damage) {
    ASSERT_EQ(fallDamage.amounts.size(), 1u);
    EXPECT_NEAR(fallDamage.amounts[0], *drop.damage, 0.05f);
    EXPECT_EQ(fallEvents, fallDamage.amounts);
  } else {
    EXPECT_TRUE(fallDamage.amounts.empty());
    EXPECT_TRUE(fallEvents.empty());
  }
  EXPECT_EQ(impacts, drop.impact ? 1 : 0);
  EXPECT_EQ(Played("land"), drop.landSound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, FallDamage,
                         ::testing::Values(Drop{0.05f, std::nullopt, false, false},
                                           Drop{0.5f, std::nullopt, true, true}, Drop{6, std::nullopt, true, true},
                                           Drop{9.8f, std::nullopt, true, true}, Drop{10.5f, 52.5f, false, true},
                                           Drop{16, 80, false, true}));

// The thresholds themselves: more than 10 hurts, more than 0.1 is an impact.
class Landing : public testing::MovementTest {};

TEST_F(Landing, ExactlyAtTheThresholds) {
  LoadMap("Capital");
  Spawn({-90, 0, -8});
  int impacts = 0;
  const Registration listener = EventHandler::OnSmallImpact().Add([&] { ++impacts; });
  movement->Land(10);
  EXPECT_EQ(impacts, 1);
  EXPECT_TRUE(fallDamage.amounts.empty());
  movement->Land(0.1f);
  EXPECT_EQ(impacts, 1);
  EXPECT_EQ(Played("land"), 1);
  movement->Land(10.5f);
  EXPECT_EQ(fallDamage.amounts, std::vector<float>{52.5f});
}

TEST_F(Landing, WithoutADamageHandlerTheDamageIsLogged) {
  LoadMap("Capital");
  Spawn({-90, 0, -8});
  damage::InstallLocalFallDamageReceiver(nullptr);
  LogCapture log;
  movement->Land(12);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Fall damage 60"));
}

}  // namespace
}  // namespace brimhold
