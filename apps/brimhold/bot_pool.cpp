/*
 * Spreads rooms over worker threads, each with a RoomFiller of its own. SetRooms splits the
 * server's list under the mutex and raises version_; each worker copies its share when it sees a
 * new version and then fills its rooms without the lock. The budget is the one thing the fillers
 * share. Stop only sets a flag, and running_ reaches zero once every worker has destroyed its
 * filler.
 */
#include "bot_pool.h"

#include <algorithm>
#include <chrono>

#include "room_filler.h"

namespace brimhold {

BotPool::BotPool(int players, BotPlayers::Settings bots, std::size_t threads, std::size_t maxBots)
    : budget_(maxBots), lists_(std::max<std::size_t>(threads, 1)) {
  // Set before any thread starts, so that Stopped cannot be true too early and a quick worker
  // cannot count below zero.
  running_ = lists_.size();
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    BotPlayers::Settings settings = bots;
    settings.seed = bots.seed + static_cast<std::uint32_t>(i) * 1'000'000;  // no two bots alike
    threads_.emplace_back([this, i, players, settings] { Work(i, players, settings); });
  }
}

BotPool::~BotPool() {
  Stop();
  for (std::thread& thread : threads_) thread.join();
}

void BotPool::SetRooms(const protocol::RoomList& listed) {
  const std::lock_guard lock(mutex_);
  std::map<std::string, std::size_t> owners;
  std::vector<std::size_t> rooms(lists_.size(), 0);
  // Counts the rooms each worker already has, to weigh new ones against.
  for (const auto& [name, owner] : owners_) ++rooms[owner];
  for (protocol::RoomList& list : lists_) list.rooms.clear();
  for (const protocol::RoomInfo& info : listed.rooms) {
    auto found = owners_.find(info.name);
    std::size_t owner = 0;
    if (found != owners_.end()) {
      owner = found->second;
    } else {
      // The first of the least loaded wins: with counts 2, 1, 1 the room goes to worker 1.
      owner = static_cast<std::size_t>(std::min_element(rooms.begin(), rooms.end()) - rooms.begin());
      ++rooms[owner];
    }
    owners[info.name] = owner;
    lists_[owner].rooms.push_back(info);
  }
  // Replaced, not merged, so rooms no longer listed are forgotten and get an owner afresh if they
  // return.
  owners_ = std::move(owners);
  ++version_;
}

void BotPool::Work(std::size_t index, int players, BotPlayers::Settings bots) {
  {
    RoomFiller filler(players, std::move(bots), &budget_);
    protocol::RoomList mine;
    std::uint64_t seen = 0;
    const auto start = std::chrono::steady_clock::now();
    while (!stopping_) {
      {
        const std::lock_guard lock(mutex_);
        if (version_ != seen) {
          mine = lists_[index];
          seen = version_;
        }
      }
      filler.Update(mine, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      filler.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }  // the bots leave here, on the thread that made them
  // Comes after the filler's block, so a zero count means that its destructor has finished.
  --running_;
}

}  // namespace brimhold
