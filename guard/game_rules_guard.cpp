#include "guard/game_rules_guard.h"

#include <cmath>
#include <optional>

#include "platform/net/value_record.h"
#include "rules/event_codes.h"
#include "rules/event_payloads.h"
#include "rules/match_keys.h"
#include "server/room.h"

namespace brimhold::guard {

using server::GuardVerdict;

namespace {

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
  const std::optional<DamageEvent> hit = ReadRecordValue<DamageEvent>(event.payload);
  if (!hit) return GuardVerdict::Refuse("damage of the wrong shape");
  if (!std::isfinite(hit->damage) || hit->damage < 0)
    return GuardVerdict::Refuse("damage not a finite amount of at least 0");
  const WeaponLimit* limit = rules_->weapons.Find(hit->weapon);
  if (!limit) return GuardVerdict::Refuse("damage by a weapon the catalogue does not have");
  if (hit->damage > limit->maxHitDamage) return GuardVerdict::Refuse("more damage than the weapon deals in one hit");
  auto [record, first] = hits_[Pair(sender, victim)].try_emplace(hit->weapon);
  if (first) record->second.hits.Fill(limit->hitsPerSecond, nowMs);
  if (!record->second.hits.Take(limit->hitsPerSecond, nowMs))
    return GuardVerdict::Refuse("hits faster than the weapon fires");
  record->second.lastHitMs = nowMs;
  return GuardVerdict::Relay();
}

GuardVerdict GameRulesGuard::CheckKill(std::int32_t sender, const protocol::RaiseEvent& event,
                                       std::uint32_t nowMs) const {
  // A kill of the wrong shape is the receivers' to refuse: they log it as corrupt.
  std::optional<KillEvent> kill = ReadRecordValue<KillEvent>(event.payload);
  if (!kill || kill->killer == sender) return GuardVerdict::Relay();
  if (const auto pair = hits_.find(Pair(kill->killer, sender)); pair != hits_.end())
    for (const auto& [weapon, record] : pair->second)
      if (nowMs - record.lastHitMs <= KillCreditWindowMs) return GuardVerdict::Relay();
  kill->killer = sender;
  return GuardVerdict::Correct("kill credited to a player who did not hurt the victim", Value(RecordValues(*kill)));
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
