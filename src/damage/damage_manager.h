#pragma once

#include "platform/engine/registration.h"

#include <cstdint>
#include <vector>

#include "match/round_state.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/component.h"
#include "platform/engine/event_slot.h"
#include "platform/math/vec3.h"
#include "platform/net/callback_list.h"
#include "platform/net/room_types.h"
#include "platform/net/value.h"

namespace brimhold {

class RoomMember;

// Routes damage to the client of the player who takes it ("Damage", sent to that player
// alone), announces deaths to everybody ("Kill", sent by the victim) and keeps damage from
// others out of every phase but play. One per match scene.
class DamageManager : public Component {
public:
  static DamageManager* Instance();

  std::vector<AudioClip> HitsSound;  // authored: played when the local player is hit

  bool DamageEnabled() const { return damageEnabled_; }

  // Applies the damage on this client at once and, unless the damaged player is the local
  // one, sends it to the damaged player's client.
  void SyncPlayerDamage(float damage, const RoomMember* damaged, int weaponUsed, Vec3 direction, bool isHeadshot);
  void KillLocalPlayer(int killer, bool headshot, int weapon);
  void HealLocalPlayer(float amount);
  // One of HitsSound, each as likely; no clip without any.
  AudioClip GetRandomDamageSound() const;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender);
  void OnDamage(const Value& payload, std::int32_t sender);
  void OnKill(const Value& payload, std::int32_t sender);

  bool damageEnabled_ = false;
  RaiseEventOptions damageOptions_;
  RaiseEventOptions killOptions_;
  Registration events_;
  Registration phaseListener_;
};

}  // namespace brimhold
