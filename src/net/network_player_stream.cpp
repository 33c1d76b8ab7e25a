/*
 * Connects a networked player to its stream and to the remote call for shots. The owner samples
 * movement, aim, weapon and health into one record per tick; other clients read the record whole
 * before applying it, health first and the rest only to a living body. Shots travel apart from the
 * stream, as a call whose six arguments are packed and unpacked in the same fixed order.
 */
#include "character/local_player_look.h"
#include "character/player_movement.h"
#include "damage/player_damage_handler.h"
#include "net/network_player.h"
#include "net/player_stream.h"
#include "net/stream_read.h"
#include "platform/engine/clock.h"
#include "platform/log/log.h"
#include "platform/math/scalar.h"
#include "platform/net/net_messaging.h"

namespace brimhold {
namespace {

// The look pitch of the local player, positive down.
float LookPitch() {
  const LocalPlayerLook* look = LocalPlayerLook::Instance();
  return look ? look->LookAngle() : 0.0f;
}

}  // namespace

void NetworkPlayer::OnSerialize(NetStream& stream) {
  if (!nprd_) return;
  if (stream.IsReading()) {
    Read(stream);
  } else if (isMine_ && isActiveAndEnabled()) {
    // An owner whose component is inactive writes nothing, while reading does not depend on that.
    Write(stream);
  }
}

void NetworkPlayer::Write(NetStream& stream) {
  const PlayerMovement* local = movement_.Get();
  const damage::PlayerDamageHandler* handler = damageHandler_.Get();
  PlayerStreamItem item;
  // Stamped with this machine's own running time; receivers estimate that clock from the stamps
  // instead of comparing it with theirs.
  item.movement = nprd_->SampleMovement(static_cast<float>(Time::Current().realtimeSinceStartup()));
  item.aimAngle = LookPitch();
  // Without the component the record keeps its default, as with health below.
  if (local) item.movementState = local->State();
  item.weaponState = static_cast<PlayerState>(WeaponState);
  if (handler) item.health = handler->Health();
  item.weaponId = currentWeapon_;
  WriteRecord(stream, item);
}

void NetworkPlayer::Read(NetStream& stream) {
  damage::PlayerDamageHandler* handler = damageHandler_.Get();
  if (handler && !handler->FollowsStream()) return;
  PlayerStreamItem item;
  if (!ReadPlayerStream(stream, item)) return;
  // Passed on before the death check, so a body lying dead still gets its owner's health.
  if (handler) handler->ReceiveStreamHealth(item.health);
  // A body the local player's hit felled stays where it fell while its death is confirmed.
  if (IsDead()) return;
  nprd_->Receive(item.movement, Time::Current().realtimeSinceStartup());
  aimAngle_ = item.aimAngle;
  bodyMovementState_ = item.movementState;
  bodyWeaponState_ = item.weaponState;
  currentWeapon_ = item.weaponId;
}

void NetworkPlayer::FireOverNetwork(Vec2 spread, int bulletsLeft, int totalClipAmmo, Vec3 firePosition,
                                    Quat fireRotation, float projectileLife) {
  NetView* view = NetMessaging::Current().FindView(viewId_);
  if (!view || !isMine_) return;
  // The order and types must match what OnFireSync reads; the counts are sent as int32 for that
  // reason.
  view->Rpc(FireSyncKey, RpcTarget::Others,
            {Value(spread), Value(std::int32_t{bulletsLeft}), Value(std::int32_t{totalClipAmmo}), Value(firePosition),
             Value(fireRotation), Value(projectileLife)});
}

// Only the view's owner reaches here: the call is registered as owner-only, and the
// sender is the one the server stamped.
void NetworkPlayer::OnFireSync(const ValueArray& args, const RpcInfo&) {
  NetStream shot = NetStream::ForReading(args, 0);
  RemoteShot received;
  // The count is tested first, so a call with extra values is refused too. A failure in any field
  // drops the shot before a weapon is touched.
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
