/*
 * Checks the conversions between enum values and text: ToString and EnumNamed work on the declared
 * name, GetDescription on the display key, and IsDeclared tells whether a number belongs to the
 * enum at all.
 */
#include "platform/encoding/enum_names.h"

#include <gtest/gtest.h>

#include "hud/feed_type.h"
#include "match/game_mode.h"
#include "match/team.h"
#include "platform/net/protocol/messages.h"
#include "rules/attachment_type.h"
#include "weapons/player_state.h"

namespace brimhold {
namespace {

TEST(EnumNames, DisplayKeysAndNames) {
  EXPECT_EQ(GetDescription(Team::RGF), "Russian Ground Forces");
  // Display keys need not match the names: All shows "None", while None shows "Unassigned", so a
  // description cannot stand in for the value's name.
  EXPECT_EQ(GetDescription(Team::All), "None");
  EXPECT_EQ(GetDescription(Team::None), "Unassigned");
  EXPECT_EQ(GetDescription(GameMode::GunGame), "gungame");
  EXPECT_EQ(GetDescription(AttachmentType::Magazine), "magazine");
  EXPECT_EQ(GetDescription(FeedType::Headshot), "10 - Headshot");
  EXPECT_EQ(ToString(FeedType::Enemy_Killed), "Enemy_Killed");
  // A value without a display key shows its name.
  EXPECT_EQ(GetDescription(PlayerState::AimFire), "AimFire");
}

TEST(EnumNames, UndeclaredNumbersAreNamedSafely) {
  // A cast can yield a number that no enumerator has, above the declared values or below zero;
  // both must give "Unknown" rather than index outside a name table.
  const auto fromPacket = static_cast<PlayerState>(200);
  const auto negative = static_cast<Team>(-1);
  EXPECT_FALSE(IsDeclared(fromPacket));
  EXPECT_FALSE(IsDeclared(negative));
  EXPECT_TRUE(IsDeclared(Team::None));
  EXPECT_EQ(ToString(fromPacket), "Unknown");
  EXPECT_EQ(GetDescription(negative), "Unknown");
}

TEST(EnumNames, ValuesAreFoundByName) {
  EXPECT_EQ(EnumNamed<protocol::OpCode>("Welcome"), protocol::OpCode::Welcome);
  EXPECT_EQ(EnumNamed<PlayerState>(ToString(PlayerState::AimFire)), PlayerState::AimFire);
  // The numbers between runs have no name, so an empty one finds nothing.
  EXPECT_EQ(EnumNamed<protocol::OpCode>(""), std::nullopt);
  // The lookup is case sensitive: "Welcome" is found above, "welcome" is not.
  EXPECT_EQ(EnumNamed<protocol::OpCode>("welcome"), std::nullopt);
}

}  // namespace
}  // namespace brimhold
