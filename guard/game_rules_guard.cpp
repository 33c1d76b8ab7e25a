/*
 * Judges what a room's members send and answers with a verdict to relay, refuse or correct it.
 * Spawns and stream entries feed the movement tracker, which keeps where player bodies are and
 * what they hold; damage is judged against that, and a hit that passes is noted by shooter and
 * victim. A later kill event is judged against those notes, so kill credit depends on the damage
 * having come through here first. Times are the caller's millisecond clock, subtracted unsigned so
 * that a wrap of the clock does no harm.
 */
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

// The rules the findings are counted by.
constexpr const char* DamageRule = "damage";
constexpr const char* KillRule = "kill";
constexpr const char* MovementRule = "movement";
constexpr const char* MapRule = "map";
constexpr const char* FlagRule = "flag";

bool IsPlayerTemplate(const std::string& name) {
  return name == MatchKeys::RGFCustomObjectKey || name == MatchKeys::MarineCustomObjectKey;
}

}  // namespace

// Packs two actor numbers into one key, the shooter in the high half: shooter 3 and victim 7 give
// 0x0000000300000007. Going through uint32 first keeps a negative number's sign bits out of the
// other half. OnMemberLeft takes the key apart by the same layout.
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
  // The count is tested before front() below, which is undefined on an empty list.
  if (event.receivers != protocol::ReceiverGroup::Targets || event.targets.size() != 1)
    return GuardVerdict::Refuse(DamageRule, "damage not sent to exactly one player");
  const std::int32_t victim = event.targets.front();
  if (victim == sender || !room.FindMember(victim))
    return GuardVerdict::Refuse(DamageRule, "damage to no other member");
  const std::optional<DamageEvent> hit = ReadRecordValue<DamageEvent>(event.payload);
  if (!hit) return GuardVerdict::Refuse(DamageRule, "damage of the wrong shape");
  // NaN has to be caught here: the limit test further down is a plain >, which is false for NaN
  // and would let it through.
  if (!std::isfinite(hit->damage) || hit->damage < 0)
    return GuardVerdict::Refuse(DamageRule, "damage not a finite amount of at least 0");
  const WeaponLimit* limit = rules_->weapons.Find(hit->weapon);
  if (!limit) return GuardVerdict::Refuse(DamageRule, "damage by a weapon the catalogue does not have");
  if (hit->damage > (hit->headshot ? limit->maxHitDamage : limit->maxBodyDamage))
    return GuardVerdict::Refuse(DamageRule, "more damage than the weapon deals in one hit");
  if (const char* cause = CheckShooter(sender, victim, *hit, *limit, nowMs))
    return GuardVerdict::Refuse(DamageRule, cause);
  // One bucket serves all of a shooter's weapons, counted in seconds of fire: a hit costs 1 /
  // hitsPerSecond, so at 20 hits a second it costs 0.05. Changing weapons therefore brings no
  // fresh allowance. It is charged after the other checks, so a hit they refuse costs nothing.
  auto [fire, first] = fire_.try_emplace(sender);
  if (first) fire->second.Fill(1, nowMs);
  if (!fire->second.Take(1, nowMs, 1 / limit->hitsPerSecond))
    return GuardVerdict::Refuse(DamageRule, "hits faster than the shooter's weapons fire");
  // Reached by accepted hits alone; CheckKill reads this to decide who may be credited.
  lastHits_[Pair(sender, victim)] = nowMs;
  return GuardVerdict::Relay();
}

const char* GameRulesGuard::CheckShooter(std::int32_t sender, std::int32_t victim, const DamageEvent& hit,
                                         const WeaponLimit& limit, std::uint32_t nowMs) const {
  const TrackedBody* shooter = movement_.BodyOf(sender);
  if (!shooter) return "damage from a member with no body in the room";
  // A shot may land after its weapon was put away: a flight of 3000 ms plus StreamLagMs allows
  // 3500 ms.
  if (!shooter->weapons.HeldWithin(hit.weapon, limit.flightMs + StreamLagMs, nowMs))
    return "damage by a weapon the shooter does not hold";
  // Written as a negated <= so that a NaN distance, from an origin that is not a number, is
  // refused too.
  if (!(Vec3::Distance(hit.origin, shooter->position) <= limit.originMetres + PlaceSlackMetres))
    return "a hit from where the shooter is not";
  // A victim with no tracked body gives no place to measure to, so the range test is passed over.
  const TrackedBody* target = movement_.BodyOf(victim);
  if (target && !(Vec3::Distance(hit.origin, target->position) <= limit.reachMetres + PlaceSlackMetres))
    return "a hit beyond the weapon's range";
  return nullptr;
}

GuardVerdict GameRulesGuard::CheckKill(std::int32_t sender, const protocol::RaiseEvent& event,
                                       std::uint32_t nowMs) const {
  // A kill of the wrong shape is the receivers' to refuse: they log it as corrupt.
  std::optional<KillEvent> kill = ReadRecordValue<KillEvent>(event.payload);
  // The sender is the victim here, so a kill it credits to itself needs no earlier hit.
  if (!kill || kill->killer == sender) return GuardVerdict::Relay();
  // The killer goes in as shooter and the sender as victim; swapped, the lookup would ask who the
  // victim had hurt. The window includes its end: a hit 10000 ms old counts, one 10001 ms old does
  // not.
  if (const auto hit = lastHits_.find(Pair(kill->killer, sender));
      hit != lastHits_.end() && nowMs - hit->second <= KillCreditWindowMs)
    return GuardVerdict::Relay();
  // The death still stands, so the event is not refused: the credit moves to the victim and the
  // payload is rebuilt from the changed record.
  kill->killer = sender;
  return GuardVerdict::Correct(KillRule, "kill credited to a player who did not hurt the victim",
                               Value(RecordValues(*kill)));
}

// Keeps the last name and its answer, a null one included, because calls, spawns and stream
// entries all ask for the map. The pointer leads into rules_, which this guard holds for its whole
// life.
const MapRules* GameRulesGuard::RoomMap(const server::Room& room) const {
  const Value* map = room.Options().properties.Find(MapKey());
  const std::string* name = map ? map->As<std::string>() : nullptr;
  if (!name) return nullptr;
  if (*name != mapName_) {
    mapName_ = *name;
    map_ = rules_->MapOf(mapName_);
  }
  return map_;
}

const PropertyKey& GameRulesGuard::MapKey() {
  static const PropertyKey key(std::string(MatchKeys::SceneNameKey));
  return key;
}

// Looks at the changes alone: a table that does not touch the map key passes, whatever else it
// sets.
GuardVerdict GameRulesGuard::CheckRoomProperties(const server::Room&, std::int32_t, const PropertyTable& changes) {
  const Value* map = changes.Find(MapKey());
  if (!map) return GuardVerdict::Relay();
  const std::string* name = map->As<std::string>();  // none for a removal too
  if (!name || !rules_->MapOf(*name))
    return GuardVerdict::Refuse(MapRule, "the room's map set to one that is not a map");
  return GuardVerdict::Relay();
}

GuardVerdict GameRulesGuard::CheckRpc(const server::Room& room, std::int32_t sender, const protocol::Rpc& call,
                                      std::uint32_t) {
  if (const char* cause = flags_.Check(call, sender, room.MasterActor(), movement_.BodyOf(sender), RoomMap(room)))
    return GuardVerdict::Refuse(FlagRule, cause);
  return GuardVerdict::Relay();
}

// Only player templates are tracked. Spawn files the body under its view id, and later stream
// entries for that id are measured from there.
GuardVerdict GameRulesGuard::CheckInstantiate(const server::Room& room, std::int32_t sender,
                                              const protocol::Instantiate& request, std::uint32_t nowMs) {
  if (!IsPlayerTemplate(request.templateName)) return GuardVerdict::Relay();
  if (const char* cause = movement_.Spawn(request.viewId, sender, request.position, RoomMap(room), nowMs))
    return GuardVerdict::Refuse(MovementRule, cause);
  return GuardVerdict::Relay();
}

GuardVerdict GameRulesGuard::CheckStream(const server::Room& room, std::int32_t, const protocol::StreamEntry& entry,
                                         std::uint32_t nowMs) {
  if (const char* cause = movement_.Move(entry.viewId, entry, RoomMap(room), nowMs))
    return GuardVerdict::Refuse(MovementRule, cause);
  return GuardVerdict::Relay();
}

// Tracked bodies are not dropped here but in OnViewDestroyed, view by view. Hits go whether the
// actor was shooter or victim, so an actor number used again would not inherit them.
void GameRulesGuard::OnMemberLeft(std::int32_t actor) {
  movement_.ForgetMember(actor);
  fire_.erase(actor);
  std::erase_if(lastHits_, [actor](const auto& entry) {
    return static_cast<std::int32_t>(entry.first >> 32) == actor ||
           static_cast<std::int32_t>(entry.first & 0xffffffffu) == actor;
  });
}

}  // namespace brimhold::guard
