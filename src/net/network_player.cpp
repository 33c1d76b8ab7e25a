/*
 * Ties a player object to its network view and, on clients that don't own it, drives the copy each
 * frame. The toggle's OnInstantiate event leads to OnInstantiated, which reads ids and ownership
 * from the view, builds the runtime data and hooks up the stream and shot messages. The owner's
 * copy also becomes the client's local player and gets its movement and rig. Remote copies then go
 * through DriveRemote, which updates the motion, smooths the aim and swaps the weapon model when
 * the id changes.
 */
#include "net/network_player.h"

#include <cmath>

#include "character/player_movement.h"
#include "damage/player_damage_handler.h"
#include "net/local_player_rig.h"
#include "net/network_object_toggle.h"
#include "net/player_data.h"
#include "platform/context/client_context.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/math/scalar.h"
#include "platform/net/net_room.h"
#include "platform/net/net_streams.h"

namespace brimhold {
namespace {

constexpr float LookDistance = 100;

struct LocalNetworkPlayer {
  Handle<NetworkPlayer> player;
};

Handle<NetworkPlayer>& LocalSlot() { return ClientContext::Current().Get<LocalNetworkPlayer>().player; }

}  // namespace

NetworkPlayer* NetworkPlayer::LocalPlayer() { return LocalSlot().Get(); }

void NetworkPlayer::Awake() {
  toggle_ = GetComponent<NetworkObjectToggle>();
  damageHandler_ = GetComponent<damage::PlayerDamageHandler>();
}

void NetworkPlayer::OnEnable() {
  if (NetworkObjectToggle* t = toggle_.Get()) instantiateListener_ = t->OnInstantiate.Add([this] { OnInstantiated(); });
  callbacks_ = NetRoom::Current().AddCallbackTarget(*this);
}

void NetworkPlayer::OnDisable() {
  instantiateListener_.Reset();
  callbacks_.Reset();
}

// The stream observer and the shot handler are left alone by OnDisable and released here.
void NetworkPlayer::OnDestroy() {
  observer_.Reset();
  fireSync_.Reset();
  StopBeingLocal();
}

void NetworkPlayer::StopBeingLocal() {
  // A newer body may already hold the slot; the check keeps an old one's destruction from clearing
  // it.
  if (LocalSlot().Get() != this) return;
  LocalSlot() = nullptr;
  if (ILocalWeaponPlayer::Current() == this) ILocalWeaponPlayer::InstallCurrent(nullptr);
}

void NetworkPlayer::OnInstantiated() {
  NetworkObjectToggle* t = toggle_.Get();
  NetView* view = t ? t->InstantiatingView() : nullptr;
  if (!view) {
    LogError("NetworkPlayer was instantiated without a network view.", gameObject().name);
    return;
  }
  viewId_ = view->ViewId();
  ownerActor_ = view->OwnerActor();
  isMine_ = view->IsMine();
  // Before the rig: setting it up draws the local player's first weapon.
  currentWeapon_ = NoWeaponID;
  if (isMine_) {
    LocalSlot() = this;
    ILocalWeaponPlayer::InstallCurrent(this);
    movement_ = SetUpLocalMovement(gameObject(), *t);
  }
  CreateRuntimeData();
  observer_ = view->AddObserver([this](NetStream& stream) { OnSerialize(stream); });
  fireSync_ = view->AddRpc(
      FireSyncKey, [this](const ValueArray& args, const RpcInfo& info) { OnFireSync(args, info); },
      /*ownerOnly=*/true);
  if (!isMine_) {
    // The first model is the one the instantiation data names.
    float health = 0;
    int spawnWeapon = NoWeaponID;
    Team team = Team::None;
    PlayerData::TryGetValues(view->InstantiationData(), health, spawnWeapon, team);
    // currentWeapon_ is still -1 here, and UpdateWeapons returns false for -1, so this model stays
    // up until another id arrives.
    if (UpdateWeapons(spawnWeapon)) weapon_ = spawnWeapon;
  }
}

void NetworkPlayer::CreateRuntimeData() {
  NetworkPlayerAccessors accessors;
  accessors.getPosition = [this] { return transform().position(); };
  accessors.setPosition = [this](Vec3 position) { transform().SetPosition(position); };
  accessors.getRotation = [this] { return transform().rotation(); };
  accessors.setRotation = [this](Quat rotation) { transform().SetRotation(rotation); };
  // movement_ is set only on the owner's copy; a remote one reports zero.
  accessors.getVelocity = [this] {
    const PlayerMovement* local = movement_.Get();
    return local ? local->Velocity() : Vec3{};
  };
  accessors.setVelocity = [this](Vec3 received) {
    // At rate 4 and a frame of 0.02 s the factor is 0.08, so a received speed of 10 lifts a stored
    // 0 to 0.8.
    velocity_ = Vec3::Lerp(velocity_, received, Time::Current().deltaTime() * velocityLerpSpeed);
  };
  nprd_ = brimhold::CreateRuntimeData(NetworkPlayerData::Current(), std::move(accessors),
                                      NetStreams::Current().SerializationRate());
}

void NetworkPlayer::OnPlayerEnteredRoom(const RoomMember&) {
  if (isMine_ && nprd_) nprd_->Reset();
}

bool NetworkPlayer::IsDead() const {
  const damage::PlayerDamageHandler* handler = damageHandler_.Get();
  return handler && handler->Dead();
}

void NetworkPlayer::Update() {
  if (isMine_ || !nprd_) return;
  const Time& time = Time::Current();
  DriveRemote(time.realtimeSinceStartup(), time.deltaTime());
}

void NetworkPlayer::DriveRemote(double now, float dt) {
  // A dead body is no longer moved by the runtime data, while aim and weapon carry on below.
  if (!IsDead()) nprd_->Update(now, dt);
  smoothAimAngle_ = Lerp(smoothAimAngle_, aimAngle_, dt * InterpolationSpeed);
  PlaceLookTarget();
  // weapon_ changes only on success, so a failed switch is tried again next frame.
  if (weapon_ != currentWeapon_ && UpdateWeapons(currentWeapon_)) weapon_ = currentWeapon_;
}

void NetworkPlayer::PlaceLookTarget() {
  GameObject* target = LookTarget.Get();
  if (!target) return;
  // Positive angles look down, negative up.
  const float pitch = smoothAimAngle_ * Deg2Rad;
  const Quat rotation = transform().rotation();
  // At 30 degrees the target lies about 86.6 ahead and 50 below; at 0 it is 100 straight ahead.
  const Vec3 direction = rotation * Vec3::Forward() * std::cos(pitch) + rotation * Vec3::Down() * std::sin(pitch);
  target->transform().SetPosition(transform().position() + direction * LookDistance);
}

}  // namespace brimhold
