#pragma once

#include <string>
#include <vector>

#include "match/weapon_loadout.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/registration.h"
#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "rules/ammunition_data.h"
#include "rules/weapon_attachment_data.h"
#include "rules/weapon_template_data.h"
#include "rules/weapon_type.h"
#include "weapons/player_state.h"
#include "weapons/weapon_attachment.h"

namespace brimhold {

class WeaponAnimationBase;
class IWeaponRig;
class ILocalProjectile;
struct LocalProjectileInfo;

// The base of every first-person weapon the local player holds. It owns the
// fire cycle (queued shots, the interval between shots, a pre-fire delay, the
// end of a firing sequence), the rounds in the weapon and the reserve with both
// kinds of reload, the three holding positions with the eased pose and the
// camera's field of view, the spread, the attachment slots and the perk
// multipliers they set. It reports its state and shots to the local networked
// player and tells the HUD through the event bus. Subclasses supply what a shot
// does (OnShotFire) and which button queues how many shots (Update).
class Weapon : public Component {
public:
  enum class Position : int { Run = 0, Default = 1, Aim = 2 };
  using PerkType = WeaponAttachmentData::PerkType;

  // One attachment slot type the weapon supports, its options (menu order) and
  // default.
  struct AttachmentTypeData {
    AttachmentType Type = AttachmentType::Sight;
    std::vector<const WeaponAttachmentData*> Options;
    const WeaponAttachmentData* Default = nullptr;

    // The player's choice for this slot on the weapon if it is still owned,
    // else the default.
    const WeaponAttachmentData* GetSaved(const Weapon& weapon) const;
    // A uniformly chosen option; the default when there are none.
    const WeaponAttachmentData* GetRandom() const;
    // "w", the weapon id in decimal, then the slot type's name.
    std::string GetSaveKey(const Weapon& weapon) const;
    // Stores data as the choice for this slot; false when it is not unlocked or
    // no option.
    bool Save(const Weapon& weapon, const WeaponAttachmentData* data) const;
  };

  // Where the model of an attachment goes on the weapon model.
  struct AttachmentPlacement {
    const WeaponAttachmentData* Attachment = nullptr;
    Handle<GameObject> Location;
  };

  // The weapon's local aim pose when aiming through a sight.
  struct SightAttachmentData {
    Vec3 AimPosition;
    Quat AimRotation = Quat::Identity();
    const WeaponAttachmentData* Attachment = nullptr;
  };

  static constexpr float HipFieldOfView = 55.0f;
  static constexpr float ReturnToControllerDelay = 0.25f;

  // The authored values, as the weapon's definition holds them; the template sets them and
  // the accessors below read them.
  WeaponTemplateData Authored;
  std::vector<AttachmentPlacement> AttachmentPlacements;
  std::vector<Handle<WeaponAttachment>> ExistingAttachments;
  std::vector<SightAttachmentData> SightAttachmentDatas;
  std::vector<AttachmentTypeData> AllAttachments;
  Handle<GameObject> FirePoint;
  std::string FireSound;
  Vec3 AimedPosition;
  Quat AimedRotation = Quat::Identity();
  Vec3 RunPosition;
  Vec3 RunRotation;  // Euler angles, degrees
  Vec3 DefaultPosition;
  Quat DefaultRotation = Quat::Identity();

  int WeaponID() const { return Authored.WeaponID; }
  const std::string& WeaponName() const { return Authored.WeaponName; }
  WeaponType Type() const { return Authored.Type; }

  // Perk multipliers, 1 unless a fitted attachment sets them.
  float ReloadTimeMultiplier = 1.0f;
  float SpreadPerShotMultiplier = 1.0f;
  float BaseSpreadMultiplier = 1.0f;
  float MaxSpreadMultiplier = 1.0f;
  float DamageMultiplier = 1.0f;
  float BulletSpeedMultiplier = 1.0f;
  float ZoomMultiplier = 1.0f;
  float FireRateMultiplier = 1.0f;
  float MaxAmmoMultiplier = 1.0f;
  float AimedSensitivityMultiplier = 1.0f;
  float RecoilMultiplier = 1.0f;

  // --- Ammunition
  // -------------------------------------------------------------------------
  // The magazine size with the MaxAmmo perk, truncated.
  int BulletsPerClip() const;
  // Rounds in the weapon, clamped to 0 … BulletsPerClip + 1 (the clamp is
  // kept).
  int AmmoLeft();
  void SetAmmoLeft(int rounds) { ammoLeft_ = rounds; }
  int UnusedAmmo() const;
  int StartingClips() const { return Authored.magazine.startingClips; }
  bool NoAmmoLeft() { return AmmoLeft() <= 0; }
  const std::vector<int>& Clips() const { return clips_; }
  int AvailableAmmo() const { return availableAmmo_; }
  int MissingAmmo();

  bool Knife() const { return Type() == WeaponType::Knife; }
  bool Reloading() const { return !Knife() && reloading_; }
  void SetReloading(bool reloading) { reloading_ = reloading; }
  bool CanReload();
  bool CanAim() const { return !Reloading(); }

  // --- Fire cycle
  // -------------------------------------------------------------------------
  int QueuedShots() const { return queuedShots_; }
  int FiredShots() const { return firedShots_; }
  bool NoShotsQueued() const { return queuedShots_ <= 0; }
  bool EndlessFiring() const { return queuedShots_ < 0; }
  bool GoingToFire() const { return queuedShots_ != 0; }
  bool Firing() const { return firedShots_ > 0; }
  bool IsFiringAllowed() const { return firingAllowed_; }
  bool IsDisabled() const { return disabled_; }
  Vec2 LastSpread() const { return spread_; }

  // --- Holding positions and spread
  // -------------------------------------------------------
  bool Aimed() const { return !disabled_ && targetPosition_ == Position::Aim; }
  Position TargetPosition() const { return targetPosition_; }
  void SetTargetPosition(Position position) { ApplyPosition(position); }
  bool InCorrectPosition() const { return inCorrectPosition_; }
  float CurrentSpread() const { return currentSpread_; }
  void SetCurrentSpread(float spread) { currentSpread_ = spread; }
  float CurrentBaseSpread() const;
  float CurrentMaxSpread() const;
  float CurrentSpreadPerShot() const;
  float CurrentSmooth() const { return currentSmooth_ * CurrentSmoothMultiplier; }
  float CurrentFov() const { return currentFov_; }
  Vec3 TargetLocalPos() const { return targetLocalPos_; }
  Quat TargetLocalRot() const { return targetLocalRot_; }
  // The recoil of guns eases on top of the pose.
  Vec3 TargetPosOffset;
  Quat TargetRotOffset = Quat::Identity();
  float CurrentSmoothMultiplier = 1.0f;

  // --- Derived statistics
  // -----------------------------------------------------------------
  float ReloadTime();
  float StartAndFinishReloadTime() const { return Authored.magazine.reloadTime * 0.5f * ReloadTimeMultiplier; }
  float SingleReloadInsertTime() const { return Authored.magazine.singleReloadInsertTime * ReloadTimeMultiplier; }
  float Damage() const;
  float Penetration() const;
  float DamagePerSecond() const;
  float FireRate() const { return Authored.fireRate * FireRateMultiplier; }
  void SetFireRate(float rate) { Authored.fireRate = rate; }
  float ImpactForce() const { return Authored.impactForce; }
  float Smooth() const { return Authored.smooth; }
  float ProjectileSpeed() const { return Authored.projectileSpeed; }
  float AimTime() const;
  Vec2 SensitivityMultiplier() const;
  bool ChamberRound() const { return Authored.magazine.chamberRound; }
  void SetChamberRound(bool chamber) { Authored.magazine.chamberRound = chamber; }
  const WeaponLoadout& Loadout() const { return loadout_; }

  // --- Overridable operations, in slot order
  // ----------------------------------------------
  virtual bool CanFire(bool checkReloading);
  virtual float GetPerkValue(PerkType perk) const;
  virtual void MultiplyPerkValue(PerkType perk, float value);
  virtual void AssignPerkValue(PerkType perk, float value);
  // Authoring aids: record the model's pose as the hip pose, and go back to it.
  void SetDefaultPosition();
  void MoveDefaultPosition();
  virtual void OnShotBegin();
  virtual void OnShotFire(Vec2 spread);
  virtual void QueueShots(int count, float delay);
  virtual Vec2 CreateSpread();
  virtual void StopReloadEarly();
  virtual void BeginReload();
  virtual void DisableWeapon();
  virtual void EndReload(bool completed);
  virtual void SetPosition(Position position);
  virtual int NextClip();
  virtual void LoadWeapon();
  virtual void OnPickupAmmo(int clips);

  // --- Other operations
  // -------------------------------------------------------------------
  void Setup(const WeaponLoadout& weaponLoadout);
  void ReloadWeapon();
  void AddAmmunition(int ammo);
  void FireOverNetwork(Vec2 spread, float projectileLife);
  // Hands the shot to a local projectile; its flight time, 0 without a projectile.
  float SetupProjectile(ILocalProjectile* projectile, const LocalProjectileInfo& info);
  void SyncState(PlayerState state);
  void RefreshState() { SyncState(GetCurrentState()); }
  PlayerState GetCurrentState() const;
  void UpdateTargetPosition(bool run);
  void OnRunToggle(bool run);
  void SetTargetLocation(Vec3 position, Quat rotation);
  void SetFOV(float fov);
  void SetWeaponBob(float sway, float walkSway);
  void PlayClip(const std::string& clip, float pitch);
  void PlayFireSound();
  void UpdateStats();
  void AllowFiring();
  void ReturnToControllerPosition() { UpdateTargetPosition(controllerRunning_); }
  void ReturnToControllerPositionDelayed();
  bool UsesMuzzleFlash() const;
  WeaponAnimationBase* Animation() const { return weaponAnimation_; }

  // --- Attachment slots
  // -------------------------------------------------------------------
  void AddSupportedAttachment(const WeaponAttachmentData* data, bool addDefault);
  // The slot types in menu order; empty when the weapon has no slots.
  std::vector<AttachmentType> GetSupportedTypes() const;
  // The slot's options with its default moved to the front (the new order is
  // kept); null when the weapon has no such slot.
  const std::vector<const WeaponAttachmentData*>* GetWeaponAttachmentOptions(AttachmentType type);
  const AttachmentTypeData* GetTypeData(AttachmentType type) const;
  bool SaveAttachment(const WeaponAttachmentData* data) const;
  std::vector<int> GetExistingAttachmentIDs() const;
  std::vector<int> GetRandomAttachmentIDs() const;
  std::vector<int> GetSavedAttachmentIDs() const;
  std::vector<const WeaponAttachmentData*> GetSavedAttachments() const;
  WeaponLoadout GetStandardLoadout(const AmmunitionData* ammo) const;
  WeaponLoadout GetSavedLoadout(const AmmunitionData* ammo) const;
  WeaponLoadout GetRandomWeaponLoadout() const;
  void SetupAttachments(const WeaponLoadout& weaponLoadout);
  void AddAttachment(const WeaponAttachmentData* data);
  const std::vector<const WeaponAttachmentData*>& Attachments() const { return attachments_; }
  const std::vector<Handle<WeaponAttachment>>& InstantiatedAttachments() const { return instantiatedAttachments_; }
  const WeaponAttachmentData* AimAttachment() const { return aimAttachment_; }
  // The recorded aim pose of the fitted sight, or null.
  const SightAttachmentData* GetAimAttachmentData() const;

protected:
  // The creation hook: finds the animation driver and reads the bob amounts.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Every subclass extends it and calls the base first.
  void Update() override;

  Task Reload(int missingAmmo);

  IWeaponRig& Rig() const;

  std::vector<int> clips_;
  int availableAmmo_ = 0;
  int ammoLeft_ = 0;
  bool reloading_ = false;
  bool firingAllowed_ = false;
  bool disabled_ = true;
  float currentSmooth_ = 4.0f;
  float currentSmoothLerpSpeed_ = 5.0f;
  float defaultSway_ = 0.1f;
  float walkSway_ = 0.1f;
  bool resetSmoothMultiplier_ = false;
  bool controllerRunning_ = false;
  double nextValidFireTime_ = 0;
  float fireDelay_ = 0;
  bool triggeredDelay_ = false;
  int startedAmmo_ = 0;
  Vec2 spread_;
  WeaponLoadout loadout_;

private:
  void RegisterCalls();
  // A weapon whose authored reload cannot work never fires, whoever authored it.
  bool Refused() const { return !ReloadKindIsConsistent(Authored.magazine); }
  // No firing, no reload (the magazine is not loaded), the hip pose.
  void PutAway();
  void ApplyPosition(Position position);
  // A hip spread value in the current position: times the run multiplier, or
  // divided when aimed.
  float PositionedSpread(float hipValue) const;
  void EasePose(float deltaTime);
  void EaseFieldOfView(float deltaTime);
  void RecoverSpread(float deltaTime);
  void CheckPosition(float deltaTime);
  void RunFireCycle();
  void EndFiringSequence();
  void AddMagazines(int ammo);
  void StopReloadTask();
  float* PerkMultiplier(PerkType perk);
  void PlaceAttachmentModel(const WeaponAttachmentData& data);
  void HideUnfittedAttachments();
  bool IsFitted(const WeaponAttachmentData& data) const;
  bool IsBuiltIn(const WeaponAttachment& model) const;
  AttachmentTypeData* FindTypeData(AttachmentType type);

  WeaponAnimationBase* weaponAnimation_ = nullptr;
  bool setupTargetPosition_ = false;
  Position targetPosition_ = Position::Default;
  bool inCorrectPosition_ = false;
  float currentSpread_ = 0;
  float currentFov_ = HipFieldOfView;
  Vec3 targetLocalPos_;
  Quat targetLocalRot_ = Quat::Identity();
  Vec3 currentPos_;
  Quat currentRot_ = Quat::Identity();
  int firedShots_ = 0;
  int queuedShots_ = 0;
  TaskHandle reload_;
  std::vector<const WeaponAttachmentData*> attachments_;
  std::vector<Handle<WeaponAttachment>> instantiatedAttachments_;
  const WeaponAttachmentData* aimAttachment_ = nullptr;
  Registration pickupAmmoListener_;
  Registration runToggleListener_;
};

}  // namespace brimhold
