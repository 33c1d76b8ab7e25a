/*
 * Checks that label captions go through the translation lookup of the current context, by
 * installing one in the German context and then reading the same labels in the English one.
 */
#include "util/formatted_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/context/client_context.h"
#include "util/translation_hook.h"

namespace brimhold::utility {
namespace {

TEST(FormattedLabels, CaptionIsTranslatedInTheCurrentContext) {
  ClientContext english("en"), german("de");
  {
    ContextScope scope(german);
    // Unknown keys are returned unchanged, so "Team" reads the same with this lookup as without
    // one.
    SetTranslationLookup(
        [](std::string_view key) { return key == "room_id" ? std::string("Raum") : std::string(key); });
    EXPECT_EQ(GetFormattedRoomName("alpha"), "Raum: alpha");
    EXPECT_EQ(GetFormattedTeam("Marines"), "Team: Marines");
  }
  ContextScope scope(english);
  // Without a lookup the key reads as itself.
  EXPECT_EQ(GetFormattedRoomName("alpha"), "room_id: alpha");
  EXPECT_EQ(GetFormattedGameMode("ffa"), "Game Mode: ffa");
}

}  // namespace
}  // namespace brimhold::utility
