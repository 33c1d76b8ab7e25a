#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "guard/guard_rules.h"
#include "guard/movement_check.h"
#include "server/room_guard.h"
#include "server/session.h"

namespace brimhold::guard {

// One room's game-rules guard: damage (event 13) at most what the weapon can deal, to one
// other member, no faster than it fires; kill credit (event 15) only for the victim itself
// or a member who hurt it lately; player bodies spawned at spawn points and moving no
// faster than a player can; the room's map only ever one the guard knows.
class GameRulesGuard final : public server::RoomGuard {
public:
  static constexpr std::uint32_t KillCreditWindowMs = 10000;

  explicit GameRulesGuard(std::shared_ptr<const GuardRules> rules) : rules_(std::move(rules)) {}

  server::GuardVerdict CheckRoomProperties(const server::Room& room, std::int32_t sender,
                                           const PropertyTable& changes) override;
  server::GuardVerdict CheckEvent(const server::Room& room, std::int32_t sender, const protocol::RaiseEvent& event,
                                  std::uint32_t nowMs) override;
  server::GuardVerdict CheckInstantiate(const server::Room& room, std::int32_t sender,
                                        const protocol::Instantiate& request, std::uint32_t nowMs) override;
  server::GuardVerdict CheckStream(const server::Room& room, std::int32_t sender, const protocol::StreamEntry& entry,
                                   std::uint32_t nowMs) override;
  void OnViewDestroyed(std::int32_t viewId) override { movement_.Forget(viewId); }
  void OnMemberLeft(std::int32_t actor) override;

private:
  struct HitRecord {
    server::RateBucket hits;  // per weapon: hits a second it allows
    std::uint32_t lastHitMs = 0;
  };
  server::GuardVerdict CheckDamage(const server::Room& room, std::int32_t sender, const protocol::RaiseEvent& event,
                                   std::uint32_t nowMs);
  server::GuardVerdict CheckKill(std::int32_t sender, const protocol::RaiseEvent& event, std::uint32_t nowMs) const;
  // The rules of the room's map ("LevelName"); null when it names none the guard knows.
  const MapRules* RoomMap(const server::Room& room) const;
  static const PropertyKey& MapKey();
  static std::uint64_t Pair(std::int32_t shooter, std::int32_t victim);

  std::shared_ptr<const GuardRules> rules_;
  // (shooter, victim) -> weapon id -> its hits.
  std::unordered_map<std::uint64_t, std::unordered_map<std::int32_t, HitRecord>> hits_;
  MovementCheck movement_;
};

// Makes a GameRulesGuard for every room, all on the same rules.
class GameRulesGuardFactory final : public server::RoomGuardFactory {
public:
  explicit GameRulesGuardFactory(std::shared_ptr<const GuardRules> rules) : rules_(std::move(rules)) {}
  std::unique_ptr<server::RoomGuard> ForRoom(const std::string&) override {
    return std::make_unique<GameRulesGuard>(rules_);
  }
  const GuardRules& Rules() const { return *rules_; }

private:
  std::shared_ptr<const GuardRules> rules_;
};

}  // namespace brimhold::guard
