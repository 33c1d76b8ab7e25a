#include "character/player_movement.h"
#include "damage/player_damage_handler.h"
#include "net/network_player.h"
#include "net/stream_read.h"
#include "platform/engine/clock.h"
#include "platform/log/log.h"
#include "platform/math/scalar.h"
#include "platform/net/network_service.h"

namespace brimhold {
namespace {

constexpr std::uint8_t LastMovementState = static_cast<std::uint8_t>(MovementState::Falling);
constexpr std::uint8_t LastPlayerState = static_cast<std::uint8_t>(PlayerState::AimFire);

// The look pitch of the local player: the camera holder's tilt, positive down.
float LookPitch(const PlayerMovement* movement) {
  const GameObject* holder = movement ? movement->cameraHolder.Get() : nullptr;
  return holder ? DeltaAngle(0, holder->transform().localRotation.EulerAngles().x) : 0.0f;
}

bool ReceiveEnum(NetStream& stream, std::uint8_t last, std::uint8_t& out) {
  std::uint8_t value = 0;
  if (!ReceiveFinite(stream, value) || value > last) return false;
  out = value;
  return true;
}

}  // namespace

void NetworkPlayer::OnSerialize(NetStream& stream) {
  if (!nprd) return;
  if (stream.IsReading()) {
    Read(stream);
  } else if (isMine && isActiveAndEnabled()) {
    Write(stream);
  }
}

void NetworkPlayer::Write(NetStream& stream) {
  const PlayerMovement* local = movement.Get();
  const damage::PlayerDamageHandler* handler = damageHandler.Get();
  nprd->Serialize(stream, static_cast<float>(Time::Current().realtimeSinceStartup()));
  stream.SendNext(LookPitch(local));
  stream.SendNext(static_cast<std::uint8_t>(local ? local->State() : MovementState::Standing));
  stream.SendNext(WeaponState);
  stream.SendNext(handler ? handler->Health() : 100.0f);
  stream.SendNext(std::int32_t{currentWeapon});
}

void NetworkPlayer::Read(NetStream& stream) {
  if (IsDead()) return;
  nprd->Deserialize(stream, Time::Current().realtimeSinceStartup());
  std::uint8_t movementState = 0, weaponState = 0;
  float health = 0;
  std::int32_t weaponId = NoWeaponID;
  if (!ReceiveFinite(stream, aimAngle) || !ReceiveEnum(stream, LastMovementState, movementState) ||
      !ReceiveEnum(stream, LastPlayerState, weaponState) || !ReceiveFinite(stream, health) ||
      !ReceiveFinite(stream, weaponId)) {
    LogError("Failed deserializing.");
    return;
  }
  bodyMovementState = static_cast<MovementState>(movementState);
  bodyWeaponState = static_cast<PlayerState>(weaponState);
  if (damage::PlayerDamageHandler* handler = damageHandler.Get()) handler->UpdateHealth(health);
  currentWeapon = weaponId;
}

void NetworkPlayer::FireOverNetwork(Vec2 spread, int bulletsLeft, int totalClipAmmo, Vec3 firePosition,
                                    Quat fireRotation, float projectileLife) {
  NetView* view = NetworkService::Instance().FindView(viewId);
  if (!view || !isMine) return;
  view->Rpc(FireSyncKey, RpcTarget::Others,
            {Value(spread), Value(std::int32_t{bulletsLeft}), Value(std::int32_t{totalClipAmmo}),
             Value(firePosition), Value(fireRotation), Value(projectileLife)});
}

// Only the view's owner reaches here: the call is registered as owner-only, and the
// sender is the one the server stamped.
void NetworkPlayer::OnFireSync(const ValueArray& args, const RpcInfo&) {
  NetStream shot = NetStream::ForReading(args, 0);
  RemoteShot received;
  if (args.size() != 6 || !ReceiveFinite(shot, received.spread) || !ReceiveFinite(shot, received.bulletsLeft) ||
      !ReceiveFinite(shot, received.totalClipAmmo) || !ReceiveFinite(shot, received.firePosition) ||
      !ReceiveFinite(shot, received.fireRotation) || !ReceiveFinite(shot, received.projectileLife)) {
    LogWarning("FireSync with a payload of the wrong shape: " + Value(args).ToString());
    return;
  }
  NetworkWeapon* model = CurrentWeapon();
  if (!model) {
    LogError("Current Weapon Null!");
    return;
  }
  model->Fire(received);
}

}  // namespace brimhold
