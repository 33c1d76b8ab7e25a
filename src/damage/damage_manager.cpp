/*
 * Carries hits and deaths between clients. A hit enters through SyncPlayerDamage, which applies it
 * to this client's copy of the damaged player and, for a remote player, sends a Damage event that
 * ends in OnDamage on that player's client. When the local player's health reaches 0, the damage
 * handler calls KillLocalPlayer; the Kill event then brings each receiving client to OnKill, which
 * runs the actual death. damageEnabled_ follows the round phase while the component is enabled and
 * gates received hits.
 */
#include "damage/damage_manager.h"

#include <cmath>
#include <optional>
#include <string>

#include "damage/player_damage_handler.h"
#include "match/event_handler.h"
#include "match/network_event.h"
#include "match/player_stats.h"
#include "match/round_timer.h"
#include "match/scene_instance.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/net/net_messaging.h"
#include "platform/net/net_room.h"
#include "rules/event_codes.h"
#include "rules/event_payloads.h"
#include "util/log_utils.h"

namespace brimhold {
namespace {

// Damage that is not a finite amount of at least 0 would poison or heal the victim.
bool IsDamage(float damage) { return std::isfinite(damage) && damage >= 0; }
bool IsPlace(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The amount and the origin within what a hit can be.
bool Plausible(const DamageEvent& hit) { return IsDamage(hit.damage) && IsPlace(hit.origin); }

// Only a member of the room, or the victim itself, can be credited with a death.
int CheckedKiller(std::int32_t killer, std::int32_t victim) {
  // A killer who left between the hit and the notice fails this lookup. The death itself still
  // goes through, but with NoKiller in place of the number.
  if (killer == victim || NetRoom::Current().FindPlayer(killer)) return killer;
  LogWarning("Kill names a killer who is not in the room: " + std::to_string(killer) + "; no one is credited.");
  return damage::PlayerDamageHandler::NoKiller;
}

}  // namespace

DamageManager* DamageManager::Instance() { return SceneInstance<DamageManager>::Get(); }

void DamageManager::Awake() {
  SceneInstance<DamageManager>::Set(this);
  // The group has to include the sender: the victim's own client also dies through OnKill, as
  // KillLocalPlayer never calls Die itself.
  killOptions_.Receivers = ReceiverGroup::All;
}

void DamageManager::OnEnable() {
  const RoundTimer* timer = RoundTimer::Instance();
  // The current phase is read here so the flag need not wait for the next phase update. Without a
  // round timer damage starts enabled.
  damageEnabled_ = !timer || timer->RoundPhase == RoundState::Playing;
  phaseListener_ =
      EventHandler::OnPhaseUpdate().Add([this](RoundState state) { damageEnabled_ = state == RoundState::Playing; });
  events_ = NetMessaging::Current().AddEventCallback(
      [this](std::uint8_t code, const Value& payload, std::int32_t sender) { OnEvent(code, payload, sender); });
}

void DamageManager::OnDisable() {
  // Both callbacks capture this, so they are dropped before the component goes out of use.
  phaseListener_.Reset();
  events_.Reset();
}

void DamageManager::SyncPlayerDamage(float damage, const RoomMember* damaged, int weaponUsed, Vec3 direction,
                                     bool isHeadshot) {
  if (!damaged) return;
  if (!IsDamage(damage)) {
    LogError("Refused damage that is not a finite amount of at least 0: " + std::to_string(damage));
    return;
  }
  NetRoom& room = NetRoom::Current();
  // The local actor number goes in as the attacker, which is how TakeDamage recognises the local
  // player's own hit and may foresee a death.
  if (PlayerStats* stats = PlayerStats::Find(damaged->ActorNumber))
    if (auto* handler = stats->GetComponent<damage::PlayerDamageHandler>())
      handler->TakeDamage(damage, room.LocalActorNumber(), weaponUsed, direction, isHeadshot);
  // The local player's copy has already taken the hit above; sending it as well would apply it
  // twice.
  if (damaged->ActorNumber == room.LocalActorNumber()) return;
  damageOptions_.TargetActors = {damaged->ActorNumber};
  const DamageEvent hit{damage, weaponUsed, direction, isHeadshot};
  SendNetworkEvent(EventCodes::Damage, Value(RecordValues(hit)), damageOptions_,
                   [this](std::uint8_t code, const Value& data, std::int32_t sender) { OnEvent(code, data, sender); });
}

// The event does not name the victim: receivers take its sender to be the one who died. It
// therefore has to be raised on the victim's own client.
void DamageManager::KillLocalPlayer(int killer, bool headshot, int weapon) {
  const KillEvent kill{killer, headshot, weapon};
  SendNetworkEvent(EventCodes::Kill, Value(RecordValues(kill)), killOptions_,
                   [this](std::uint8_t code, const Value& data, std::int32_t sender) { OnEvent(code, data, sender); });
}

void DamageManager::HealLocalPlayer(float amount) {
  if (damage::PlayerDamageHandler* local = damage::PlayerDamageHandler::LocalPlayer()) local->AddHealth(amount);
}

AudioClip DamageManager::GetRandomDamageSound() const {
  // An empty list has no valid index, so it is answered before the draw.
  if (HitsSound.empty()) return {};
  return HitsSound[static_cast<std::size_t>(RandomSource::Current().Range(0, static_cast<int>(HitsSound.size())))];
}

void DamageManager::OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender) {
  if (code == EventCodes::Damage) OnDamage(payload, sender);
  if (code == EventCodes::Kill) OnKill(payload, sender);
}

void DamageManager::OnDamage(const Value& payload, std::int32_t sender) {
  const std::optional<DamageEvent> data = ExpectRecordPayload<DamageEvent>(EventCodes::Damage, payload, sender);
  if (!data) return;
  // A payload of the right shape can still hold NaN or a negative amount, so the values are
  // checked before they reach the health.
  if (!Plausible(*data)) {
    utility::LogCorruptNetworkEvent(EventCodes::Damage, payload, sender);
    return;
  }
  damage::PlayerDamageHandler* local = damage::PlayerDamageHandler::LocalPlayer();
  // The attacker is the event's sender, not a field of the payload. The phase tested is the one
  // known to the victim's client.
  if (damageEnabled_ && local) local->TakeDamage(data->damage, sender, data->weapon, data->origin, data->headshot);
}

void DamageManager::OnKill(const Value& payload, std::int32_t sender) {
  const std::optional<KillEvent> data = ExpectRecordPayload<KillEvent>(EventCodes::Kill, payload, sender);
  if (!data) return;
  PlayerStats* stats = PlayerStats::Find(sender);
  damage::PlayerDamageHandler* victim = stats ? stats->GetComponent<damage::PlayerDamageHandler>() : nullptr;
  if (!victim) return;
  // This copy may lag behind its owner, say at 35. It is set to 0 before Die so that Dead() holds
  // and, with the prediction ended, FollowsStream() turns false.
  victim->UpdateHealth(0);
  victim->Die(CheckedKiller(data->killer, sender), data->headshot, data->weapon);
}

}  // namespace brimhold
