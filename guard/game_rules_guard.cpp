#include "guard/game_rules_guard.h"

#include <cmath>

#include "rules/event_codes.h"
#include "rules/match_keys.h"
#include "server/room.h"

namespace brimhold::guard {

using server::GuardVerdict;

namespace {

// Damage: float amount, int weapon id, Vec3 origin, bool headshot.
constexpr std::size_t DamageFields = 4;
// Kill: int killer, bool headshot, int weapon id.
constexpr std::size_t KillFields = 3;

bool IsPlayerTemplate(const std::string& name) {
  return name == MatchKeys::RGFCustomObjectKey || name == MatchKeys::MarineCustomObjectKey;
}

}  // namespace

std::uint64_t GameRulesGuard::Pair(std::int32_t shooter, std::int32_t victim) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(shooter)) << 32) | static_cast<std::uint32_t>(victim);
}

GuardVerdict GameRulesGuard::CheckEvent(const server::Room& room, std::int32_t sender,
                                        const protocol::RaiseEvent& event, std::uint32_t nowMs) {
  if (event.code == EventCodes::Damage) return CheckDamage(room, sender, event, nowMs);
  if (event.code == EventCodes::Kill) return CheckKill(sender, event, nowMs);
  return GuardVerdict::Relay();
}

GuardVerdict GameRulesGuard::CheckDamage(const server::Room& room, std::int32_t sender,
                                         const protocol::RaiseEvent& event, std::uint32_t nowMs) {
  if (event.receivers != protocol::ReceiverGroup::Targets || event.targets.size() != 1)
    return GuardVerdict::Refuse("damage not sent to exactly one player");
  const std::int32_t victim = event.targets.front();
  if (victim == sender || !room.FindMember(victim)) return GuardVerdict::Refuse("damage to no other member");
  const ValueArray* fields = event.payload.As<ValueArray>();
  const float* amount = fields && fields->size() == DamageFields ? (*fields)[0].As<float>() : nullptr;
  const std::int32_t* weapon = amount ? (*fields)[1].As<std::int32_t>() : nullptr;
  if (!weapon) return GuardVerdict::Refuse("damage of the wrong shape");
  if (!std::isfinite(*amount) || *amount < 0) return GuardVerdict::Refuse("damage not a finite amount of at least 0");
  const WeaponLimit* limit = rules_->weapons.Find(*weapon);
  if (!limit) return GuardVerdict::Refuse("damage by a weapon the catalogue does not have");
  if (*amount > limit->maxHitDamage) return GuardVerdict::Refuse("more damage than the weapon deals in one hit");
  auto [record, first] = hits_[Pair(sender, victim)].try_emplace(*weapon);
  if (first) record->second.hits.Fill(limit->hitsPerSecond, nowMs);
  if (!record->second.hits.Take(limit->hitsPerSecond, nowMs))
    return GuardVerdict::Refuse("hits faster than the weapon fires");
  record->second.lastHitMs = nowMs;
  return GuardVerdict::Relay();
}

GuardVerdict GameRulesGuard::CheckKill(std::int32_t sender, const protocol::RaiseEvent& event,
                                       std::uint32_t nowMs) const {
  // A kill of the wrong shape is the receivers' to refuse: they log it as corrupt.
  const ValueArray* fields = event.payload.As<ValueArray>();
  const std::int32_t* killer = fields && fields->size() == KillFields ? (*fields)[0].As<std::int32_t>() : nullptr;
  if (!killer || *killer == sender) return GuardVerdict::Relay();
  if (const auto pair = hits_.find(Pair(*killer, sender)); pair != hits_.end())
    for (const auto& [weapon, record] : pair->second)
      if (nowMs - record.lastHitMs <= KillCreditWindowMs) return GuardVerdict::Relay();
  ValueArray corrected = *fields;
  corrected[0] = Value(sender);
  return GuardVerdict::Correct("kill credited to a player who did not hurt the victim", Value(std::move(corrected)));
}

const std::vector<Vec3>* GameRulesGuard::RoomSpawns(const server::Room& room) const {
  static const PropertyKey mapKey(std::string(MatchKeys::SceneNameKey));
  const Value* map = room.Options().properties.Find(mapKey);
  const std::string* name = map ? map->As<std::string>() : nullptr;
  return name ? rules_->SpawnsOf(*name) : nullptr;
}

GuardVerdict GameRulesGuard::CheckInstantiate(const server::Room& room, std::int32_t,
                                              const protocol::Instantiate& request, std::uint32_t nowMs) {
  if (!IsPlayerTemplate(request.templateName)) return GuardVerdict::Relay();
  if (!movement_.Spawn(request.viewId, request.position, RoomSpawns(room), nowMs))
    return GuardVerdict::Refuse("a player spawned far from every spawn point");
  return GuardVerdict::Relay();
}

GuardVerdict GameRulesGuard::CheckStream(const server::Room& room, std::int32_t, const protocol::StreamEntry& entry,
                                         std::uint32_t nowMs) {
  if (!movement_.Move(entry.viewId, entry.Values(), RoomSpawns(room), nowMs))
    return GuardVerdict::Refuse("a player moved faster than a player can");
  return GuardVerdict::Relay();
}

void GameRulesGuard::OnMemberLeft(std::int32_t actor) {
  std::erase_if(hits_, [actor](const auto& entry) {
    return static_cast<std::int32_t>(entry.first >> 32) == actor ||
           static_cast<std::int32_t>(entry.first & 0xffffffffu) == actor;
  });
}

}  // namespace brimhold::guard
