#include "bot_players.h"

#include <gtest/gtest.h>

#include "apps/unreachable_bots.h"

namespace brimhold {
namespace {

// A server writing JSON lines hands its writer to the bots it hosts, so their lines are JSON too.
TEST(BotPlayers, EachBotLogsThroughTheWriterItIsGiven) {
  std::vector<LogEntry> written;
  BotPlayers::Settings settings = UnreachableBots();
  settings.dataFolder = BRIMHOLD_SOURCE_DIR "/no-such-data";
  settings.logWriter = [&](const LogEntry& entry) { written.push_back(entry); };
  BotPlayers bots(settings);
  EXPECT_FALSE(bots.Add());
  ASSERT_FALSE(written.empty());
  EXPECT_NE(written.back().message.find("cannot start"), std::string::npos) << written.back().message;
}

}  // namespace
}  // namespace brimhold
