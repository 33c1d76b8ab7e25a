#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bot_budget.h"
#include "bot_players.h"
#include "platform/net/protocol/messages.h"

namespace brimhold {

// The bots that fill a server's rooms, run by a pool of worker threads so that the server's
// own thread only serves the network. Each room belongs to one worker (the one with the
// fewest rooms when it first appears), which fills it as RoomFiller does; every worker
// takes its bots from one budget, the cap.
class BotPool {
public:
  BotPool(int players, BotPlayers::Settings bots, std::size_t threads, std::size_t maxBots);
  // Stops the workers; their bots leave first.
  ~BotPool();
  BotPool(const BotPool&) = delete;
  BotPool& operator=(const BotPool&) = delete;

  // The rooms the server lists now; each worker acts on the latest it was given.
  void SetRooms(const protocol::RoomList& listed);
  // Asks the workers to let their bots leave and end; Stopped() once they all have.
  void Stop() { stopping_ = true; }
  bool Stopped() const { return running_ == 0; }
  std::size_t Bots() const { return budget_.Used(); }
  void SetMaxBots(std::size_t cap) { budget_.SetCap(cap); }
  std::size_t Threads() const { return threads_.size(); }

private:
  void Work(std::size_t index, int players, BotPlayers::Settings bots);

  BotBudget budget_;
  std::mutex mutex_;
  std::map<std::string, std::size_t> owners_;  // room -> worker
  std::vector<protocol::RoomList> lists_;      // each worker's rooms, as last listed
  std::uint64_t version_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> running_{0};
  std::vector<std::thread> threads_;
};

}  // namespace brimhold
