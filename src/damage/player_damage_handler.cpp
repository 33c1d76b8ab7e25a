/*
 * Keeps one player's health and decides what a hit leads to. OnSpawned begins a life and
 * TakeDamage lowers it. At 0 the local player's copy asks DamageManager to announce the death,
 * while another player's copy, hit by the local player, goes limp through PredictDeath. Neither
 * path calls Die directly; the Kill event does. While a prediction is open, streamed health is set
 * aside instead of applied.
 */
#include "damage/player_damage_handler.h"

#include <algorithm>
#include <cmath>

#include "damage/body_part_manager.h"
#include "damage/damage_manager.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/hud_feedback.h"
#include "match/player_stats.h"
#include "match/team_helper.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/net/net_room.h"

namespace brimhold::damage {

PlayerDamageHandler* PlayerDamageHandler::LocalPlayer() {
  PlayerStats* local = PlayerStats::LocalPlayer();
  return local ? local->GetComponent<PlayerDamageHandler>() : nullptr;
}

PlayerStats* PlayerDamageHandler::Stats() const { return GetComponent<PlayerStats>(); }

bool PlayerDamageHandler::IsLocalPlayer() const {
  const PlayerStats* stats = Stats();
  return stats && stats->IsMine();
}

bool PlayerDamageHandler::CanDamage() const {
  const PlayerStats* stats = Stats();
  return stats && TeamHelper::LocalPlayerCanDamage(*stats, false);
}

void PlayerDamageHandler::OnSpawned(float startHealth) {
  // Ends any check left from the previous life. hasDied_ is cleared too, or Die would return at
  // once in the new one.
  EndPrediction();
  hasDied_ = false;
  StandUp();
  // UpdateHealth ignores NaN, so this leaves a player with an unusable start health at full
  // health.
  health_ = MaxHealth;
  UpdateHealth(startHealth);
  if (IsLocalPlayer()) InstallLocalFallDamageReceiver(this);
}

void PlayerDamageHandler::OnDisable() {
  EndPrediction();
  // Uninstalls only itself: another handler may have taken the place since, and it must keep
  // receiving fall damage.
  if (&LocalFallDamageReceiver() == this) InstallLocalFallDamageReceiver(nullptr);
}

void PlayerDamageHandler::UpdateHealth(float newAmount) {
  // A NaN would pass through the clamp, and Dead() would then be false whatever damage followed.
  if (std::isnan(newAmount)) return;
  health_ = std::clamp(newAmount, 0.0f, MaxHealth);
}

void PlayerDamageHandler::ReceiveStreamHealth(float streamHealth) {
  // Applying the value now could raise the body on health sent before the hit arrived;
  // CheckPredictedDeath weighs it later.
  if (predicted_)
    streamHealth_ = streamHealth;
  else
    UpdateHealth(streamHealth);
}

void PlayerDamageHandler::TakeDamage(float damage, int attacker, int weapon, Vec3 origin, bool headshot) {
  // A body already at 0 takes nothing more: its death is being announced or foreseen.
  if (Dead()) return;
  // Health above 0 means this copy is alive, so the next death notice must count again.
  hasDied_ = false;
  UpdateHealth(health_ - damage);
  // Listeners get the full damage, not the health lost: 30 against 10 health reports 30.
  if (const PlayerStats* stats = Stats())
    EventHandler::OnPlayerDamageEvent(stats->PlayerID(), attacker, weapon, damage);
  if (IsLocalPlayer()) {
    DamageManager* manager = DamageManager::Instance();
    if (manager) PlayClipAtPoint(manager->GetRandomDamageSound(), transform().position());
    if (!Dead()) {
      if (IHudFeedback* hud = IHudFeedback::Current()) hud->AttackFrom(origin);
    } else if (manager) {
      manager->KillLocalPlayer(attacker, headshot, weapon);
    }
    return;
  }
  // Only the local player's own hits may foresee a death; for other attackers this copy waits for
  // the notice.
  if (attacker != NetRoom::Current().LocalActorNumber()) return;
  if (Dead())
    PredictDeath();
  else if (ragdolled_)
    StandUp();
}

void PlayerDamageHandler::SelfDamage(float amount, Vec3 direction) {
  const GameManager* match = GameManager::Instance();
  DamageManager* manager = DamageManager::Instance();
  if (!match || !match->IsAlive() || Dead() || !manager || !IsLocalPlayer()) return;
  manager->SyncPlayerDamage(amount, NetRoom::Current().LocalPlayer(), NoWeapon, direction, false);
}

void PlayerDamageHandler::TakeFallDamage(float amount) { SelfDamage(amount, transform().rotation() * Vec3::Down()); }

// 500 exceeds the default MaxHealth of 100, so even full health ends at 0.
void PlayerDamageHandler::Suicide() { SelfDamage(SuicideDamage, transform().position()); }

void PlayerDamageHandler::StandUp() {
  ragdolled_ = false;
  if (BodyPartManager* hitboxes = hitboxManager.Get()) hitboxes->SetRagdolled(false);
}

}  // namespace brimhold::damage
