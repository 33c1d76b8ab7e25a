#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bots/bot_skill.h"
#include "platform/log/log.h"

namespace brimhold {

class FrameClock;

// Bots that play in this process, each an ordinary client: its own client context with
// its own preferences (in memory), catalogue, scenes, engine and network connection,
// running the whole game with a bot brain where a person's input would go. They join one
// room by name (the first bot creates it, when asked to), and join it again whenever they
// find themselves out of it.
class BotPlayers {
public:
  struct Settings {
    std::string host;
    std::uint16_t port = 0;
    std::string appId = "brimhold";
    std::string room;
    bool createRoom = false;  // a free-for-all room on a random map
    std::string dataFolder;
    BotSkill skill = BotSkill::Normal;
    std::uint32_t seed = 1;                              // of the first bot; the next ones count on from it
    std::function<std::unique_ptr<FrameClock>()> clock;  // a real clock when empty
    LogSink::Writer logWriter;  // where each bot's log goes (the host's format); standard error when empty
  };

  explicit BotPlayers(Settings settings);
  ~BotPlayers();  // each bot leaves and disconnects, waiting a few seconds at most
  BotPlayers(const BotPlayers&) = delete;
  BotPlayers& operator=(const BotPlayers&) = delete;

  // Adds a bot; false, with the reason logged, when it cannot start.
  bool Add();
  // Takes the newest bot out of the game: it leaves the room for good (no slot kept for
  // a rejoin), then disconnects, while the next steps go on.
  void RemoveOne();
  std::size_t Count() const { return bots_.size(); }
  // One frame of every bot.
  void Step();
  // How many bots are in the room.
  std::size_t Playing() const;
  // The kills the bots have made in the room, as their player properties tell.
  int Kills() const;

  // "[bot] " and a name, told apart by the number.
  static std::string Nickname(std::size_t number);

private:
  struct Bot;
  // Steps the leaving bots, dropping those that are gone or out of time.
  void StepLeaving();

  Settings settings_;
  std::size_t made_ = 0;
  bool created_ = false;
  std::vector<std::unique_ptr<Bot>> bots_;
  std::vector<std::unique_ptr<Bot>> leaving_;
};

}  // namespace brimhold
