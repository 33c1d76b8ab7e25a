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

  int Weapon() const { return weapon; }  // the weapon whose model is shown
  Vec3 Velocity() const { return velocity; }
  NetworkWeapon* CurrentWeapon() const { return currentWeaponModel.Get(); }
  void SetWeaponRagdolled(bool ragdolled) override;
  float AimAngle() const { return aimAngle; }
  float SmoothAimAngle() const { return smoothAimAngle; }
  int CurrentWeaponId() const { return currentWeapon; }
  // What the remote body shows (read by the body animation when there is one).
  MovementState BodyMovementState() const { return bodyMovementState; }
  PlayerState BodyWeaponState() const { return bodyWeaponState; }
  WeaponType EquippedWeaponType() const { return equippedWeaponType; }
  bool IsMine() const { return isMine; }
  int OwnerActor() const { return ownerActor; }
  NetworkPlayerRuntimeData* RuntimeData() const { return nprd.get(); }
  const SmallList<Handle<NetworkWeapon>>& InstantiatedWeapons() const { return instantiatedWeapons; }

  // The local player took another weapon; other clients see it with the next update.
  void SwitchWeapon(int newWeapon) override { currentWeapon = newWeapon; }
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

  Handle<NetworkObjectToggle> toggle;
  Handle<damage::PlayerDamageHandler> damageHandler;
  Handle<PlayerMovement> movement;
  Handle<NetworkWeapon> currentWeaponModel;
  SmallList<Handle<NetworkWeapon>> instantiatedWeapons;
  std::unique_ptr<NetworkPlayerRuntimeData> nprd;
  Registration instantiateListener_, callbacks_, observer_, fireSync_;
  std::int32_t viewId = 0;
  std::int32_t ownerActor = 0;
  bool isMine = false;
  int weapon = NoWeaponID;
  int currentWeapon = NoWeaponID;
  Vec3 velocity;
  float aimAngle = 0;
  float smoothAimAngle = 0;
  MovementState bodyMovementState = MovementState::Standing;
  PlayerState bodyWeaponState = PlayerState::Idle;
  WeaponType equippedWeaponType = WeaponType::Gun;
};

}  // namespace brimhold
