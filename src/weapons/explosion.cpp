/*
 * Gives an explosion object its sound and lifetime, and turns the thrower's own one into damage.
 * Start handles only the effect; damage goes out solely through Setup, which stores its values and
 * applies them in the same call. FindHits works out who is reached and how hard, and ApplyDamage
 * sends each result to the damage manager with the position of that search.
 */
#include "weapons/explosion.h"

#include "damage/damage_manager.h"
#include "damage/explosion_damage.h"
#include "match/player_stats.h"
#include "match/team_helper.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"

namespace brimhold {

void Explosion::Start() {
  startTime_ = Time::Current().time();
  PlayClipAtPoint({Sound}, transform().position());
  Destroy(&gameObject(), DisappearIn);
}

float Explosion::Age() const { return static_cast<float>(Time::Current().time() - startTime_); }

// Set explosionRadius before this call: the damage is sent inside it, so a later change comes too
// late.
void LocalExplosion::Setup(int weaponId, float damage) {
  weapon = weaponId;
  explosionDamage = damage;
  ApplyDamage();
}

// Own grenades hurt the thrower in every mode; others by the team rules.
bool LocalExplosion::MayDamage(const PlayerStats& player) const {
  if (player.IsMine()) return true;
  const PlayerStats* local = PlayerStats::LocalPlayer();
  return TeamHelper::CanDamage(player.team, local ? local->team : Team::None);
}

const std::vector<LocalExplosion::Hit>& LocalExplosion::FindHits() {
  ourPosition_ = transform().position();
  playersInRange_.clear();
  hits_.clear();
  for (const auto& [actor, record] : PlayerStats::Instances()) playersInRange_.push_back(record);
  for (const Handle<PlayerStats>& record : playersInRange_) {
    const PlayerStats* player = record.Get();
    if (!player) continue;
    const Vec3 at = player->transform().position();
    const float damage = ExplosionDamageAt(explosionDamage, explosionRadius, Vec3::Distance(ourPosition_, at));
    // Hits hold positive damage only.
    if (damage > 0 && MayDamage(*player)) hits_.push_back({record, damage});
  }
  // The next search refills this same list, so copy what must last.
  return hits_;
}

// Damage may end a player (and its record) on the way: the hits hold handles.
void LocalExplosion::ApplyDamage() {
  DamageManager* manager = DamageManager::Instance();
  if (!manager) return;
  for (const Hit& hit : FindHits())
    if (const PlayerStats* player = hit.player.Get())
      manager->SyncPlayerDamage(hit.damage, player->Owner(), weapon, ourPosition_, false);
}

}  // namespace brimhold
