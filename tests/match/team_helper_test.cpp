/*
 * Checks the team rules that work on plain values and on members built by hand, with no room or
 * server. They cover who may damage whom, which players share the highest value of a property, and
 * how a stored team number is read. Missing or unknown data falls back to zero or to Team::None.
 */
#include "match/team_helper.h"

#include <gtest/gtest.h>

#include "match/property_keys.h"
#include "platform/context/client_context.h"

namespace brimhold {
namespace {

TEST(TeamHelper, WhoMayDamageWhom) {
  // All against All is allowed although the sides are equal, because All is not a team. Of the
  // pairs here only RGF against RGF is refused.
  EXPECT_TRUE(TeamHelper::CanDamage(Team::All, Team::All));
  EXPECT_TRUE(TeamHelper::CanDamage(Team::None, Team::RGF));
  EXPECT_FALSE(TeamHelper::CanDamage(Team::RGF, Team::RGF));
  EXPECT_TRUE(TeamHelper::CanDamage(Team::RGF, Team::None));
  EXPECT_TRUE(TeamHelper::CanDamage(Team::RGF, Team::Marines));
  EXPECT_TRUE(TeamHelper::PartOfTeam(Team::Marines));
  EXPECT_FALSE(TeamHelper::PartOfTeam(Team::All));
}

// With no score the property is left out altogether, which is not the same as a stored zero.
RoomMember Member(const char* name, std::optional<int> score) {
  RoomMember m;
  m.NickName = name;
  if (score) m.CustomProperties.Set(std::string(PropertyKeys::ScoreKey), std::int32_t{*score});
  return m;
}

TEST(TeamHelper, PlayersWithTheHighestValue) {
  ClientContext context;
  ContextScope scope(context);
  const RoomMember a = Member("a", 300), b = Member("b", std::nullopt), c = Member("c", 300), d = Member("d", 0);
  using Names = std::vector<std::string>;
  // The two players on 300 tie, and both come back in the order they were given.
  EXPECT_EQ(TeamHelper::FindPlayersWithHighestValue({&a, &b, &c, &d}, PropertyKeys::ScoreKey), (Names{"a", "c"}));
  // A missing score counts as zero, so b ties with d instead of being skipped.
  EXPECT_EQ(TeamHelper::FindPlayersWithHighestValue({&b, &d}, PropertyKeys::ScoreKey), (Names{"b", "d"}));
  EXPECT_TRUE(TeamHelper::FindPlayersWithHighestValue({}, PropertyKeys::ScoreKey).empty());
}

TEST(TeamHelper, ATeamReadsNoneWhenAbsentOrNotATeam) {
  RoomMember m;
  EXPECT_EQ(TeamHelper::GetTeam(&m), Team::None);
  m.CustomProperties.Set("Team", std::int32_t{1});
  EXPECT_EQ(TeamHelper::GetTeam(&m), Team::Marines);
  // A number outside the declared teams reads as None, just like an absent property or a null
  // member.
  m.CustomProperties.Set("Team", std::int32_t{42});
  EXPECT_EQ(TeamHelper::GetTeam(&m), Team::None);
  EXPECT_EQ(TeamHelper::GetTeam(nullptr), Team::None);
}

}  // namespace
}  // namespace brimhold
