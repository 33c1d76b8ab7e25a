#pragma once

#include <cstdint>
#include <memory>

#include "character/movement_state.h"
#include "damage/limp_body.h"
#include "equipment/network_weapon.h"
#include "net/network_player_runtime_data.h"
#include "platform/engine/component.h"
#include "platform/net/callback_list.h"
#include "platform/net/net_callbacks.h"
#include "platform/net/net_view.h"
#include "rules/weapon_type.h"
#include "util/small_list.h"
#include "weapons/local_weapon_player.h"
#include "weapons/player_state.h"

namespace brimhold {

class NetworkObjectToggle;
class PlayerMovement;
namespace damage {
class PlayerDamageHandler;
}

// One player's presence on the network. On the owner's client it is the local player:
// it writes the player stream from the movement, the weapons' state and the health, and
// relays every shot with "FireSync". On every other client it reads that stream, moves and
// turns the copy a little behind the owner, and shows the weapon the owner holds. The
// stream's layout is PlayerStreamItem; an item that does not read whole changes nothing.
class NetworkPlayer : public Component,
                      public ILocalWeaponPlayer,
                      public NetCallbacks,
                      public damage::IWeaponModelHolder {
public:
  static constexpr const char* FireSyncKey = "FireSync";
  static constexpr int NoWeaponID = -1;

  // This client's own player, or null while it has none.
  static NetworkPlayer* LocalPlayer();

  float InterpolationSpeed = 8;   // rate of the aim-angle smoothing
  float velocityLerpSpeed = 4;    // rate of the velocity smoothing
  Handle<GameObject> LookTarget;  // where the remote body aims
  Handle<NetworkWeapon> DefaultWeapon;
  Handle<NetworkWeapon> DefaultGrenade;
  Handle<GameObject> remoteGunParent;  // where spawned weapon models go
  // The local player's weapon state, written by its weapon.
  std::uint8_t WeaponState = static_cast<std::uint8_t>(PlayerState::Idle);

  int Weapon() const { return weapon_; }  // the weapon whose model is shown
  Vec3 Velocity() const { return velocity_; }
  NetworkWeapon* CurrentWeapon() const { return currentWeaponModel_.Get(); }
  void SetWeaponRagdolled(bool ragdolled) override;
  float AimAngle() const { return aimAngle_; }
  float SmoothAimAngle() const { return smoothAimAngle_; }
  int CurrentWeaponId() const { return currentWeapon_; }
  // What the remote body shows (read by the body animation when there is one).
  MovementState BodyMovementState() const { return bodyMovementState_; }
  PlayerState BodyWeaponState() const { return bodyWeaponState_; }
  WeaponType EquippedWeaponType() const { return equippedWeaponType_; }
  bool IsMine() const { return isMine_; }
  int OwnerActor() const { return ownerActor_; }
  NetworkPlayerRuntimeData* RuntimeData() const { return nprd_.get(); }
  const SmallList<Handle<NetworkWeapon>>& InstantiatedWeapons() const { return instantiatedWeapons_; }

  // The local player took another weapon; other clients see it with the next update.
  void SwitchWeapon(int newWeapon) override { currentWeapon_ = newWeapon; }
  // Shows the model of the weapon; false for no weapon (-1), leaving the model as it is.
  bool UpdateWeapons(int newWeapon);

  // ILocalWeaponPlayer, on the local player.
  void SetWeaponState(PlayerState state) override { WeaponState = static_cast<std::uint8_t>(state); }
  void FireOverNetwork(Vec2 spread, int bulletsLeft, int totalClipAmmo, Vec3 firePosition, Quat fireRotation,
                       float projectileLife) override;

  // A newcomer gets position, rotation and velocity with the owner's next updates.
  void OnPlayerEnteredRoom(const RoomMember& player) override;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

private:
  void OnInstantiated();
  void CreateRuntimeData();
  void OnSerialize(NetStream& stream);
  void Write(NetStream& stream);
  void Read(NetStream& stream);
  void OnFireSync(const ValueArray& args, const RpcInfo& info);
  void DriveRemote(double now, float dt);
  void PlaceLookTarget();
  NetworkWeapon* FindOrSpawnModel(int weaponId);
  bool IsDead() const;
  void StopBeingLocal();

  Handle<NetworkObjectToggle> toggle_;
  Handle<damage::PlayerDamageHandler> damageHandler_;
  Handle<PlayerMovement> movement_;
  Handle<NetworkWeapon> currentWeaponModel_;
  SmallList<Handle<NetworkWeapon>> instantiatedWeapons_;
  std::unique_ptr<NetworkPlayerRuntimeData> nprd_;
  Registration instantiateListener_, callbacks_, observer_, fireSync_;
  std::int32_t viewId_ = 0;
  std::int32_t ownerActor_ = 0;
  bool isMine_ = false;
  int weapon_ = NoWeaponID;
  int currentWeapon_ = NoWeaponID;
  Vec3 velocity_;
  float aimAngle_ = 0;
  float smoothAimAngle_ = 0;
  MovementState bodyMovementState_ = MovementState::Standing;
  PlayerState bodyWeaponState_ = PlayerState::Idle;
  WeaponType equippedWeaponType_ = WeaponType::Gun;
};

}  // namespace brimhold
