#pragma once

#include "bot_players.h"

namespace brimhold {

// Bots that never reach a server: a test counts the bots that are kept, not what they do.
inline BotPlayers::Settings UnreachableBots() {
  BotPlayers::Settings settings;
  settings.host = "127.0.0.1";
  settings.port = 9;  // discard: nothing answers
  settings.dataFolder = BRIMHOLD_SOURCE_DIR "/data";
  return settings;
}

}  // namespace brimhold
