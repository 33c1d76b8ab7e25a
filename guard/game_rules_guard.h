#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "guard/flag_check.h"
#include "guard/guard_rules.h"
#include "guard/movement_check.h"
#include "rules/event_payloads.h"
#include "server/room_guard.h"
#include "server/session.h"

namespace brimhold::guard {

// One room's game-rules guard: damage (event 13) at most what the weapon can deal, to one
// other member, from a shooter with a body that holds the weapon, starts near it and
// reaches no further than the weapon, no faster than its weapons fire; kill credit (event 15) only for the victim
// itself or a member who hurt it lately; player bodies spawned at spawn points and moving no faster than a player can;
// the room's map only ever one the guard knows.
class GameRulesGuard final : public server::RoomGuard {
public:
  static constexpr std::uint32_t KillCreditWindowMs = 10000;
  // How stale the shooter's stream may be: what it holds shows at most this late.
  static constexpr std::uint32_t StreamLagMs = 500;
  // Where the shooter and the victim may be beyond where their streams put them: half a
  // second of running, and some.
  static constexpr float PlaceSlackMetres = 8;

  explicit GameRulesGuard(std::shared_ptr<const GuardRules> rules) : rules_(std::move(rules)) {}

  server::GuardVerdict CheckRoomProperties(const server::Room& room, std::int32_t sender,
                                           const PropertyTable& changes) override;
  server::GuardVerdict CheckEvent(const server::Room& room, std::int32_t sender, const protocol::RaiseEvent& event,
                                  std::uint32_t nowMs) override;
  server::GuardVerdict CheckRpc(const server::Room& room, std::int32_t sender, const protocol::Rpc& call,
                                std::uint32_t nowMs) override;
  server::GuardVerdict CheckInstantiate(const server::Room& room, std::int32_t sender,
                                        const protocol::Instantiate& request, std::uint32_t nowMs) override;
  server::GuardVerdict CheckStream(const server::Room& room, std::int32_t sender, const protocol::StreamEntry& entry,
                                   std::uint32_t nowMs) override;
  void OnViewDestroyed(std::int32_t viewId) override { movement_.Forget(viewId); }
  void OnMemberLeft(std::int32_t actor) override;

private:
  server::GuardVerdict CheckDamage(const server::Room& room, std::int32_t sender, const protocol::RaiseEvent& event,
                                   std::uint32_t nowMs);
  // The shooter's side of a hit: null when it stands, otherwise why not.
  const char* CheckShooter(std::int32_t sender, std::int32_t victim, const DamageEvent& hit, const WeaponLimit& limit,
                           std::uint32_t nowMs) const;
  server::GuardVerdict CheckKill(std::int32_t sender, const protocol::RaiseEvent& event, std::uint32_t nowMs) const;
  // The rules of the room's map ("LevelName"); null when it names none the guard knows.
  const MapRules* RoomMap(const server::Room& room) const;
  static const PropertyKey& MapKey();
  static std::uint64_t Pair(std::int32_t shooter, std::int32_t victim);

  std::shared_ptr<const GuardRules> rules_;
  std::unordered_map<std::uint64_t, std::uint32_t> lastHits_;  // (shooter, victim) -> when
  std::unordered_map<std::int32_t, server::RateBucket> fire_;  // shooter -> seconds of fire left
  MovementCheck movement_;
  FlagCheck flags_;
  mutable std::string mapName_;  // the last map RoomMap looked up, and its rules
  mutable const MapRules* map_ = nullptr;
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
