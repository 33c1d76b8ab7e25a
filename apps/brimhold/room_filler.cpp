/*
 * Tops up listed rooms with bots, one step per room and update. Update rebuilds the room map from
 * the server's list, moving each known room's bots across, so whatever is not moved is destroyed
 * with the old map; it then squares held_ with the bots really hosted and returns the difference
 * to the budget.
 */
#include "room_filler.h"

#include <algorithm>

namespace brimhold {

RoomFiller::RoomFiller(int players, BotPlayers::Settings bots, BotBudget* budget)
    : players_(players), bots_(std::move(bots)), budget_(budget), nextSeed_(bots_.seed) {}

RoomFiller::~RoomFiller() {
  rooms_.clear();
  if (budget_) budget_->Give(held_);
}

void RoomFiller::Update(const protocol::RoomList& listed, double now) {
  std::map<std::string, Room> kept;
  for (const protocol::RoomInfo& info : listed.rooms) {
    auto found = rooms_.find(info.name);
    Room room = found != rooms_.end() ? std::move(found->second) : Room{};
    const int inRoom = room.bots ? static_cast<int>(room.bots->Playing()) : 0;
    const int people = std::max(0, static_cast<int>(info.playerCount) - inRoom);
    // With players_ 8, room for 8 and 3 people, this is min(8, 7) - 3 = 4 bots. A closed room or
    // one without people wants none.
    const int wanted = people == 0 || !info.isOpen ? 0 : std::max(0, std::min(players_, info.maxPlayers - 1) - people);
    const int have = room.bots ? static_cast<int>(room.bots->Count()) : 0;
    if (have <= wanted) room.overSince.reset();
    if (have < wanted && (!budget_ || budget_->Take())) {
      ++held_;
      if (!room.bots) {
        BotPlayers::Settings settings = bots_;
        settings.room = info.name;
        settings.seed = nextSeed_;
        nextSeed_ += 1000;
        room.bots = std::make_unique<BotPlayers>(std::move(settings));
      }
      room.bots->Add();
    } else if (have > wanted) {
      if (!room.overSince) room.overSince = now;
      // The wait restarts after each removal, so two surplus bots take two waits; with no people
      // left, one goes at every update without waiting.
      if (now - *room.overSince >= OverSeconds || people == 0) {
        room.bots->RemoveOne();
        room.overSince.reset();
      }
    }
    if (room.bots && room.bots->Count() > 0) kept[info.name] = std::move(room);
  }
  rooms_ = std::move(kept);  // the bots of rooms no longer listed leave with them
  if (!budget_) return;
  const std::size_t hosted = Bots();
  budget_->Give(held_ - hosted);  // the places of bots that left or could not start
  held_ = hosted;
}

void RoomFiller::Step() {
  for (auto& [name, room] : rooms_) room.bots->Step();
}

std::size_t RoomFiller::Bots() const {
  std::size_t count = 0;
  for (const auto& [name, room] : rooms_) count += room.bots->Count();
  return count;
}

}  // namespace brimhold
