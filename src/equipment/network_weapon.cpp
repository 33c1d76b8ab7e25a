/*
 * Shows other players' weapons: relayed shots become sound, muzzle flash and pooled projectiles,
 * and the model follows its owner's body between hand and ground. The base class handles sound,
 * placement and dropping, and the gun and launcher call its Fire before adding their own effects.
 * They share one projectile record, whose speed is set by UpdateWeapon and whose other values are
 * filled in per shot.
 */
#include "equipment/network_weapon.h"

#include "damage/player_damage_handler.h"
#include "equipment/weapon_templates.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/rigidbody.h"
#include "weapons/grenade.h"
#include "weapons/launcher.h"
#include "weapons/projectile_pools.h"

namespace brimhold {
namespace {

constexpr Vec3 DroppedSize{0.08f, 0.15f, 0.7f};

}  // namespace

void NetworkWeapon::Setup(AudioSource* source) {
  Transform* root = transform().root();
  // A given source wins; otherwise the one on the root object, the player, is used, and it may be
  // null.
  Source = source ? source : (root ? root->gameObject().GetComponent<AudioSource>() : nullptr);
  transform().localPosition = localPos;
  transform().localRotation = localRot;
  transform().localScale = localScale;
}

void NetworkWeapon::UpdateWeapon(const WeaponData* newWeapon) {
  SourceWeapon = newWeapon;
  bulletInfo_.ProjectileSpeed = newWeapon ? newWeapon->Weapon().projectileSpeed : 0;
}

void NetworkWeapon::Start() {
  // Leaves a model alone if Setup has already given it a source.
  if (!Source) Setup(nullptr);
}

void NetworkWeapon::Fire(const RemoteShot& shot) {
  lastShot_ = shot;
  ++shotsFired_;
  const std::string clip = SourceWeapon ? FireSoundOf(SourceWeapon->Weapon()) : std::string();
  // Ends only the base part of the shot; the overriding Fire methods still spawn their projectile.
  if (clip.empty()) return;
  if (AudioSource* source = Source.Get())
    source->PlayOneShot({clip});
  else
    PlayClipAtPoint({clip}, transform().position());
}

void NetworkWeapon::Update() {
  Transform* root = transform().root();
  const auto* body = root ? root->gameObject().GetComponent<damage::PlayerDamageHandler>() : nullptr;
  // Acts only when the state changes, so the pose isn't reset every frame.
  if (body && body->Ragdolled() != ragdolled_) SetRagdolled(body->Ragdolled());
}

// The loose body exists only while the model lies dropped, so the model in the hand never
// blocks shots or bodies.
void NetworkWeapon::SetRagdolled(bool limp) {
  ragdolled_ = limp;
  auto* collider = GetComponent<Collider>();
  if (!collider) collider = gameObject().AddComponent<Collider>(ColliderShape::Box(DroppedSize));
  auto* body = GetComponent<Rigidbody>();
  if (!body) body = gameObject().AddComponent<Rigidbody>();
  // The collider and body are added on the first change and kept afterwards, merely switched off
  // while the model is held.
  body->SetKinematic(!limp);
  collider->SetEnabled(limp);
  body->SetEnabled(limp);
  // Physics has moved the model, so its pose in the hand is restored, with the same audio source.
  if (!limp) Setup(Source.Get());
}

void NetworkGun::OnEnable() {
  if (bullet.empty()) {
    LogError("Bullet is null!");
    Destroy(&gameObject());
    return;
  }
  if (GameObject* flash = muzzleFlash.Get()) flash->SetActive(false);
}

void NetworkGun::Fire(const RemoteShot& shot) {
  NetworkWeapon::Fire(shot);
  // The bullet appears at this model's muzzle, while the record below carries the position the
  // shooter fired from.
  const Vec3 start = firePoint ? firePoint->transform().position() : transform().position();
  if (GameObject* made = SpawnPooled(bullet, start, shot.fireRotation))
    if (auto* visual = made->GetComponent<Bullet>()) {
      bulletInfo_.FirePosition = shot.firePosition;
      bulletInfo_.Inaccuracy = shot.spread;
      bulletInfo_.LifeTime = shot.projectileLife;
      visual->SetUp(bulletInfo_);
    }
  if (GameObject* flash = muzzleFlash.Get()) flash->SetActive(true);
  flashing_ = true;
  lastFlash_ = Time::Current().time();
}

void NetworkGun::Update() {
  NetworkWeapon::Update();
  // Each shot restarts the time, so shots 0.03 seconds apart keep the flash lit until more than
  // 0.04 seconds after the last.
  if (!flashing_ || Time::Current().time() - lastFlash_ <= FlashTime) return;
  flashing_ = false;
  if (GameObject* flash = muzzleFlash.Get()) flash->SetActive(false);
}

void NetworkLauncher::Fire(const RemoteShot& shot) {
  NetworkWeapon::Fire(shot);
  GameObject* made = SpawnPooled(GrenadeName, shot.firePosition, shot.fireRotation);
  auto* grenade = made ? made->GetComponent<Grenade>() : nullptr;
  if (!grenade) return;
  // The weapon's values go in before SetUp launches the grenade; without a definition the
  // template's own values stay.
  if (SourceWeapon) grenade->Author(LauncherValues(SourceWeapon->Weapon()));
  if (Transform* root = transform().root()) grenade->Thrower = &root->gameObject();
  bulletInfo_.Inaccuracy = shot.spread;
  bulletInfo_.FirePosition = shot.firePosition;
  grenade->SetUp(bulletInfo_);
}

}  // namespace brimhold
