#pragma once

#include <optional>
#include <string>

#include "damage/fall_damage.h"
#include "match/local_player_death.h"
#include "match/property_keys.h"
#include "platform/engine/component.h"
#include "platform/math/vec3.h"
#include "rules/scoring.h"

namespace brimhold {

class BodyPartManager;
class PlayerStats;

namespace damage {

// One player's health on this client. The player's own client is the authority: its
// copy takes the damage others send, and announces its death to everybody. Another
// player's copy follows its owner's stream and death notice; the local player's own hits
// show on it at once, and a copy the local player brought to 0 lies dead until the notice
// comes (or, without one, until its stream shows it alive two seconds later). A kill is
// credited when the victim's notice names the local player, once per death.
class PlayerDamageHandler : public Component, public ILocalPlayerDeath, public IFallDamageReceiver {
public:
  static constexpr int PointsPerKill = Scoring::PointsPerKill;
  static constexpr int NoKiller = -1;
  static constexpr int NoWeapon = -1;
  static constexpr float SuicideDamage = 500;
  static constexpr float PredictedDeathWait = 2;  // seconds of game time

  std::string ragdollTemplate;  // authored: the body that replaces the local player
  Handle<BodyPartManager> hitboxManager;
  float MaxHealth = 100;

  // The handler of the local player's record, or null.
  static PlayerDamageHandler* LocalPlayer();

  float Health() const { return health_; }
  bool Dead() const { return health_ <= 0; }
  bool CanHeal() const { return health_ < MaxHealth; }
  bool CanDamage() const;
  bool Ragdolled() const { return ragdolled_; }
  bool HasDied() const { return hasDied_; }
  PlayerStats* Stats() const;
  BodyPartManager* HitboxManager() const { return hitboxManager.Get(); }

  void TakeDamage(float damage, int attacker, int weapon, Vec3 direction, bool headshot);
  void Die(int killer, bool headshot, int weapon);
  void UpdateHealth(float newAmount);
  void AddHealth(float amount) { UpdateHealth(health_ + amount); }
  void AddKill(bool headshot, PlayerDamageHandler& killed, int weapon);
  void TakeFallDamage(float amount) override;
  void Suicide() override;

  // The object was made for a player: a new life with that health.
  void OnSpawned(float startHealth);
  // Whether the owner's stream still reaches this copy: not once it is dead, except while
  // a death the local player foresaw waits for its notice.
  bool FollowsStream() const { return !Dead() || predicted_; }
  void ReceiveStreamHealth(float streamHealth);

protected:
  void OnDisable() override;

private:
  bool IsLocalPlayer() const;
  void SelfDamage(float amount, Vec3 direction);
  void DieAsLocalPlayer(int killer);
  void PredictDeath();
  void CheckPredictedDeath();
  void EndPrediction();
  void StandUp();

  bool ragdolled_ = false;
  float health_ = 100;
  bool hasDied_ = false;
  bool predicted_ = false;
  std::optional<float> streamHealth_;  // the owner's health since a foreseen death
};

}  // namespace damage
}  // namespace brimhold
