#include "room_filler.h"

#include <algorithm>

namespace brimhold {

RoomFiller::RoomFiller(int players, BotPlayers::Settings bots)
    : players_(players), bots_(std::move(bots)), nextSeed_(bots_.seed) {}

void RoomFiller::Update(const protocol::RoomList& listed) {
  std::map<std::string, std::unique_ptr<BotPlayers>> kept;
  for (const protocol::RoomInfo& room : listed.rooms) {
    auto found = rooms_.find(room.name);
    std::unique_ptr<BotPlayers> bots = found != rooms_.end() ? std::move(found->second) : nullptr;
    const int inRoom = bots ? static_cast<int>(bots->Playing()) : 0;
    const int people = std::max(0, static_cast<int>(room.playerCount) - inRoom);
    const int wanted = people == 0 || !room.isOpen ? 0 : std::max(0, std::min(players_, room.maxPlayers - 1) - people);
    const int have = bots ? static_cast<int>(bots->Count()) : 0;
    if (have < wanted) {
      if (!bots) {
        BotPlayers::Settings settings = bots_;
        settings.room = room.name;
        settings.seed = nextSeed_;
        nextSeed_ += 1000;
        bots = std::make_unique<BotPlayers>(std::move(settings));
      }
      bots->Add();
    } else if (have > wanted) {
      bots->RemoveOne();
    }
    if (bots && bots->Count() > 0) kept[room.name] = std::move(bots);
  }
  rooms_ = std::move(kept);  // the bots of rooms no longer listed leave with them
}

void RoomFiller::Step() {
  for (auto& [name, bots] : rooms_) bots->Step();
}

std::size_t RoomFiller::Bots() const {
  std::size_t count = 0;
  for (const auto& [name, bots] : rooms_) count += bots->Count();
  return count;
}

}  // namespace brimhold
