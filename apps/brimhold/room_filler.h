#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bot_budget.h"
#include "bot_players.h"
#include "platform/net/protocol/messages.h"

namespace brimhold {

// Keeps each open room with people in it at a number of players, with bots hosted in this
// process: a room short of players gets a bot, a room over the number (a person joined)
// loses one once it has stayed over for a moment (a bot on its way in is counted by the
// server before it knows it is in), and a room left with only bots loses them all. One
// slot of every room stays free, so a person can always join and take a bot's place.
class RoomFiller {
public:
  // `bots` holds what every room's bots share (server, data, skill, seed); the room is
  // filled in per room. budget: the places this filler's bots take (none: no cap).
  RoomFiller(int players, BotPlayers::Settings bots, BotBudget* budget = nullptr);
  ~RoomFiller();
  RoomFiller(const RoomFiller&) = delete;
  RoomFiller& operator=(const RoomFiller&) = delete;

  static constexpr double OverSeconds = 1;

  // Compares the rooms the server lists with the bots in them, adding or taking out at
  // most one bot per room; `now` is in seconds.
  void Update(const protocol::RoomList& listed, double now);
  // One frame of every bot.
  void Step();
  std::size_t Bots() const;

private:
  int players_;
  BotPlayers::Settings bots_;
  BotBudget* budget_;
  std::size_t held_ = 0;  // places taken from the budget
  std::uint32_t nextSeed_;
  struct Room {
    std::unique_ptr<BotPlayers> bots;
    std::optional<double> overSince;  // when the room went over the number
  };
  std::map<std::string, Room> rooms_;
};

}  // namespace brimhold
