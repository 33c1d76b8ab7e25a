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
#include "platform/net/network_service.h"
#include "rules/event_codes.h"
#include "util/log_utils.h"

namespace brimhold {
namespace {

struct DamageData {
  float damage = 0;
  std::int32_t weapon = damage::PlayerDamageHandler::NoWeapon;
  Vec3 origin;
  bool headshot = false;
};

struct KillData {
  std::int32_t killer = damage::PlayerDamageHandler::NoKiller;
  bool headshot = false;
  std::int32_t weapon = damage::PlayerDamageHandler::NoWeapon;
};

// Damage that is not a finite amount of at least 0 would poison or heal the victim.
bool IsDamage(float damage) { return std::isfinite(damage) && damage >= 0; }
bool IsPlace(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

template <class T> bool Take(const ValueArray& items, std::size_t index, T& out) {
  const T* value = items[index].As<T>();
  if (value) out = *value;
  return value != nullptr;
}

std::optional<DamageData> ReadDamage(const ValueArray& items) {
  DamageData data;
  if (!Take(items, 0, data.damage) || !Take(items, 1, data.weapon) || !Take(items, 2, data.origin) ||
      !Take(items, 3, data.headshot) || !IsDamage(data.damage) || !IsPlace(data.origin))
    return std::nullopt;
  return data;
}

std::optional<KillData> ReadKill(const ValueArray& items) {
  KillData data;
  if (!Take(items, 0, data.killer) || !Take(items, 1, data.headshot) || !Take(items, 2, data.weapon))
    return std::nullopt;
  return data;
}

// Only a member of the room, or the victim itself, can be credited with a death.
int CheckedKiller(std::int32_t killer, std::int32_t victim) {
  if (killer == victim || NetworkService::Instance().FindPlayer(killer)) return killer;
  LogWarning("Kill names a killer who is not in the room: " + std::to_string(killer) + "; no one is credited.");
  return damage::PlayerDamageHandler::NoKiller;
}

}  // namespace

DamageManager* DamageManager::Instance() { return SceneInstance<DamageManager>::Get(); }

void DamageManager::Awake() {
  SceneInstance<DamageManager>::Set(this);
  killOptions.Receivers = ReceiverGroup::All;
}

void DamageManager::OnEnable() {
  const RoundTimer* timer = RoundTimer::Instance();
  damageEnabled = !timer || timer->RoundPhase == RoundState::Playing;
  phaseListener_ =
      EventHandler::OnPhaseUpdate().Add([this](RoundState state) { damageEnabled = state == RoundState::Playing; });
  events_ = NetworkService::Instance().AddEventCallback(
      [this](std::uint8_t code, const Value& payload, std::int32_t sender) { OnEvent(code, payload, sender); });
}

void DamageManager::OnDisable() {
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
  NetworkService& net = NetworkService::Instance();
  if (PlayerStats* stats = PlayerStats::Find(damaged->ActorNumber))
    if (auto* handler = stats->GetComponent<damage::PlayerDamageHandler>())
      handler->TakeDamage(damage, net.LocalActorNumber(), weaponUsed, direction, isHeadshot);
  if (damaged->ActorNumber == net.LocalActorNumber()) return;
  damageOptions.TargetActors = {damaged->ActorNumber};
  const ValueArray payload{Value(damage), Value(std::int32_t{weaponUsed}), Value(direction), Value(isHeadshot)};
  SendNetworkEvent(EventCodes::Damage, Value(payload), damageOptions,
                   [this](std::uint8_t code, const Value& data, std::int32_t sender) { OnEvent(code, data, sender); });
}

void DamageManager::KillLocalPlayer(int killer, bool headshot, int weapon) {
  const ValueArray payload{Value(std::int32_t{killer}), Value(headshot), Value(std::int32_t{weapon})};
  SendNetworkEvent(EventCodes::Kill, Value(payload), killOptions,
                   [this](std::uint8_t code, const Value& data, std::int32_t sender) { OnEvent(code, data, sender); });
}

void DamageManager::HealLocalPlayer(float amount) {
  if (damage::PlayerDamageHandler* local = damage::PlayerDamageHandler::LocalPlayer()) local->AddHealth(amount);
}

AudioClip DamageManager::GetRandomDamageSound() const {
  if (HitsSound.empty()) return {};
  return HitsSound[static_cast<std::size_t>(RandomSource::Current().Range(0, static_cast<int>(HitsSound.size())))];
}

void DamageManager::OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender) {
  if (code == EventCodes::Damage) OnDamage(payload, sender);
  if (code == EventCodes::Kill) OnKill(payload, sender);
}

void DamageManager::OnDamage(const Value& payload, std::int32_t sender) {
  const ValueArray* items = ExpectArrayPayload(EventCodes::Damage, payload, DamageDataLength, sender);
  if (!items) return;
  const std::optional<DamageData> data = ReadDamage(*items);
  if (!data) {
    utility::LogCorruptNetworkEvent(EventCodes::Damage, payload, sender);
    return;
  }
  damage::PlayerDamageHandler* local = damage::PlayerDamageHandler::LocalPlayer();
  if (damageEnabled && local) local->TakeDamage(data->damage, sender, data->weapon, data->origin, data->headshot);
}

void DamageManager::OnKill(const Value& payload, std::int32_t sender) {
  const ValueArray* items = ExpectArrayPayload(EventCodes::Kill, payload, KillDataLength, sender);
  if (!items) return;
  const std::optional<KillData> data = ReadKill(*items);
  if (!data) {
    utility::LogCorruptNetworkEvent(EventCodes::Kill, payload, sender);
    return;
  }
  PlayerStats* stats = PlayerStats::Find(sender);
  damage::PlayerDamageHandler* victim = stats ? stats->GetComponent<damage::PlayerDamageHandler>() : nullptr;
  if (!victim) return;
  victim->UpdateHealth(0);
  victim->Die(CheckedKiller(data->killer, sender), data->headshot, data->weapon);
}

}  // namespace brimhold
