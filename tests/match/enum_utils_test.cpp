/*
 * Checks small pure helpers: the opposite team, the texts and colours given for enum values, and
 * the shortening of UTF-8 strings.
 */
#include "match/enum_utils.h"

#include <gtest/gtest.h>

#include "rules/attachment_type.h"
#include "util/extension_util.h"

namespace brimhold {
namespace {

TEST(EnumUtils, OtherTeamSwapsOnlyTheTwoSides) {
  // A value that is neither side comes back unchanged, even a bare number such as 9.
  const std::pair<Team, Team> cases[] = {
      {Team::RGF, Team::Marines},
      {Team::Marines, Team::RGF},
      {Team::All, Team::All},
      {Team::None, Team::None},
      {static_cast<Team>(9), static_cast<Team>(9)},
  };
  for (const auto& [team, other] : cases) EXPECT_EQ(EnumUtils::GetOtherTeam(team), other);
}

TEST(EnumUtils, DescriptionOfAnAttachmentSlot) {
  EXPECT_EQ(EnumUtils::GetDescription(AttachmentType::Sight), "sight");
  EXPECT_EQ(EnumUtils::GetDescription(AttachmentType::Rail), "rail");
}

TEST(EnumUtils, ConnectionStateColourIsRedOnlyWhenGoingOrGone) {
  EXPECT_EQ(EnumUtils::GetColor(ClientState::Disconnected), "red");
  EXPECT_EQ(EnumUtils::GetColor(ClientState::DisconnectingFromMasterServer), "red");
  EXPECT_EQ(EnumUtils::GetColor(ClientState::JoinedLobby), "white");
  EXPECT_EQ(EnumUtils::GetColor(ClientState::ConnectingToMasterServer), "white");
}

TEST(ExtensionUtil, TruncatesToWholeCharacters) {
  // max counts characters, not bytes: two characters of the accented word take three bytes, and
  // the euro sign alone takes three. A max of zero or less gives no text. The euro literal is
  // split from "1" because the hex escape would otherwise take that digit as its own.
  const struct {
    const char* text;
    int max;
    const char* expected;
  } cases[] = {
      {"player", 3, "pla"},
      {"player", 6, "player"},
      {"player", 60, "player"},
      {"player", 0, ""},
      {"player", -2, ""},
      {"h\xC3\xA9llo", 2, "h\xC3\xA9"},
      {"\xE2\x82\xAC"
       "1",
       1, "\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtensionUtil::TruncateLongString(c.text, c.max), c.expected) << c.text << c.max;
  }
}

}  // namespace
}  // namespace brimhold
