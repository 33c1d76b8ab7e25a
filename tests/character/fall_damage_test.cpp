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
    fallListener_ = EventHandler::OnFall().Add([this](float amount) { fallEvents_.push_back(amount); });
    impactListener_ = EventHandler::OnSmallImpact().Add([this] { ++impacts_; });
  }
  float StandingHeight() {
    Spawn(Ground);
    Run(0.5f);
    const float height = Position().y;
    Destroy(body_);
    Frames(1);
    return height;
  }

  Registration fallListener_, impactListener_;
  std::vector<float> fallEvents_;
  int impacts_ = 0;
};

TEST_P(FallDamage, FollowsTheHeightOfTheFall) {
  const Drop& drop = GetParam();
  const float standing = StandingHeight();
  audio().Clear();
  // A new player starts in the air, so its fall counts from here.
  Spawn(Ground + Vec3{0, standing - 1.02f + drop.height, 0});
  Run(3);
  ASSERT_TRUE(movement_->Grounded);
  EXPECT_NEAR(movement_->fallDistance, drop.height, 0.01f);
  if (drop.damage) {
    ASSERT_EQ(fallDamage_.amounts.size(), 1u);
    EXPECT_NEAR(fallDamage_.amounts[0], *drop.damage, 0.05f);
    EXPECT_EQ(fallEvents_, fallDamage_.amounts);
  } else {
    EXPECT_TRUE(fallDamage_.amounts.empty());
    EXPECT_TRUE(fallEvents_.empty());
  }
  EXPECT_EQ(impacts_, drop.impact ? 1 : 0);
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
  movement_->Land(10);
  EXPECT_EQ(impacts, 1);
  EXPECT_TRUE(fallDamage_.amounts.empty());
  movement_->Land(0.1f);
  EXPECT_EQ(impacts, 1);
  EXPECT_EQ(Played("land"), 1);
  movement_->Land(10.5f);
  EXPECT_EQ(fallDamage_.amounts, std::vector<float>{52.5f});
}

TEST_F(Landing, WithoutADamageHandlerTheDamageIsLogged) {
  LoadMap("Capital");
  Spawn({-90, 0, -8});
  damage::InstallLocalFallDamageReceiver(nullptr);
  LogCapture log;
  movement_->Land(12);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Fall damage 60"));
}

}  // namespace
}  // namespace brimhold
