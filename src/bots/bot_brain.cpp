/*
 * Plays one client as a bot by pressing the same virtual buttons and sticks a person would use.
 * Each frame Update gathers the living enemies, asks Perceive which one is noticed, and hands the
 * frame to Fight or to Roam. Both end in Walk, Steer and UseWeapon, which only write to
 * VirtualInput, so the normal game code does the moving and shooting. Path, goal and strafe time
 * are shared between fighting and roaming, and a fight outside cover discards the goal. Profile
 * and random numbers live in the client's context, because the component is added to the player
 * object at spawn while the bot goes on across lives.
 */
#include "bots/bot_brain.h"

#include <cmath>
#include <memory>

#include "bots/bot_cover.h"
#include "bots/bot_flags.h"
#include "bots/bot_map.h"
#include "bots/bot_navigation.h"
#include "bots/line_of_sight.h"
#include "bots/mode_flags.h"
#include "character/local_player_look.h"
#include "content/map_navigation.h"
#include "damage/player_damage_handler.h"
#include "equipment/class_items.h"
#include "equipment/player_weapon_handler.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/player_stats.h"
#include "match/team_helper.h"
#include "modes/flag_info.h"
#include "net/network_player.h"
#include "platform/context/client_context.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/input/virtual_input.h"
#include "platform/math/random.h"
#include "platform/math/scalar.h"
#include "rules/map_data.h"
#include "voting/round_end_voter.h"
#include "weapons/gun.h"
#include "weapons/weapon_input.h"

namespace brimhold {
namespace {

// Where a body is aimed at, above its origin (the middle of the capsule).
constexpr float ChestHeight = 0.3f;
// Length of the sidestep that Unstuck starts; a fight draws its own strafe times instead.
constexpr float StrafeSeconds = 0.8f;
constexpr float KeepDistance = 35;  // a fighting bot closes in when farther than this
constexpr float HoldTurnDegreesPerSecond = 40;
constexpr float ModeTapSeconds = 1;
constexpr int GoalAttempts = 3;
constexpr float CoverSeconds = 2;      // a cover point is chosen again this often
constexpr float EyeAboveChest = 0.5f;  // of a seen enemy
constexpr float FeetToChest = 1.3f;    // from walkable ground to a standing body's chest

// The bot of a client across its lives.
struct BotMind {
  BotProfile profile;
  // Null until InstallBotBrain or the first Awake makes it; later lives continue the same sequence
  // instead of starting again from the seed.
  std::unique_ptr<SeededRandom> random;
};

// A player without a damage handler counts as alive.
bool Alive(const NetworkPlayer& player) {
  const auto* health = player.GetComponent<damage::PlayerDamageHandler>();
  return !health || !health->Dead();
}

bool Shooting(const NetworkPlayer& player) {
  const PlayerState state = player.BodyWeaponState();
  return state == PlayerState::Firing || state == PlayerState::AimFire;
}

bool HasAmmo(Weapon* weapon) {
  return weapon && !weapon->Knife() && (weapon->AmmoLeft() > 0 || weapon->UnusedAmmo() > 0);
}

bool IsLauncher(const Weapon* weapon) { return weapon && weapon->Type() == WeaponType::Launcher; }

// The loadout index of the weapon for an arm; -1 when the loadout has none.
int IndexOf(const std::vector<Handle<Weapon>>& weapons, BotArm arm) {
  // Counts only guns, while the result is an index over every entry. With knife, launcher, rifle,
  // pistol the primary is 2 and the secondary 3.
  int guns = 0;
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    const Weapon* weapon = weapons[i].Get();
    if (!weapon) continue;
    if (weapon->Knife()) {
      if (arm == BotArm::Knife) return static_cast<int>(i);
      continue;
    }
    if (IsLauncher(weapon)) continue;  // the equipment slot is found in the loadout
    if ((arm == BotArm::Primary && guns == 0) || (arm == BotArm::Secondary && guns == 1)) return static_cast<int>(i);
    ++guns;
  }
  return -1;
}

Weapon* WeaponAt(const std::vector<Handle<Weapon>>& weapons, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < weapons.size() ? weapons[index].Get() : nullptr;
}

// The loadout index of the equipment slot's grenades or launcher; -1 without one. The
// handler equips and switches by loadout index.
int EquipmentIndex(const std::vector<WeaponLoadout>& loadout) {
  for (std::size_t i = 0; i < loadout.size(); ++i)
    if (IsLauncher(loadout[i].GetWeapon())) return static_cast<int>(i);
  return -1;
}

// Whether the equipment slot can throw: made and holding rounds, or not made yet (a weapon
// is made loaded when first drawn).
bool EquipmentHasAmmo(const PlayerWeaponHandler& handler) {
  // The loadout and the made weapons are separate lists, so the slot's weapon is matched by its id
  // and not by its index.
  const int index = EquipmentIndex(handler.LoadoutWeapons());
  if (index < 0) return false;
  const int id = handler.LoadoutWeapons()[index].weaponID;
  for (const Handle<Weapon>& made : handler.InstantiatedWeapons())
    if (made && made->WeaponID() == id) return HasAmmo(made.Get());
  return true;
}

void PickClass(RandomSource& random) { ClassItems::SetCurrentClass(static_cast<WeaponClass>(random.Range(0, 4))); }

}  // namespace

void BotBrain::Awake() {
  // BotBrain keeps raw pointers into this mind, so the mind has to outlive the component.
  BotMind& mind = ClientContext::Current().Get<BotMind>();
  if (!mind.random) mind.random = std::make_unique<SeededRandom>(mind.profile.seed);
  profile_ = &mind.profile;
  random_ = mind.random.get();
  aim_.emplace(FiguresOf(profile_->skill));
  reaction_.emplace(FiguresOf(profile_->skill));
}

float BotBrain::Yaw() const { return transform().eulerAngles().y; }

float BotBrain::Pitch() const {
  const LocalPlayerLook* look = LocalPlayerLook::Instance();
  return look ? look->LookAngle() : 0;
}

void BotBrain::Update() {
  const LocalPlayerLook* look = LocalPlayerLook::Instance();
  const GameObject* camera = look ? look->lookTarget.Get() : nullptr;
  if (!camera || !profile_) return;
  VirtualInput::Current().SetUsingController(true);
  const float dt = Time::Current().deltaTime();
  const Vec3 eye = camera->transform().position();
  // Others also erases from players_ whoever cannot be fought, so the sight test below and
  // TakeCover's search for the enemy see only living, damageable players.
  players_ = FindObjectsOfType<NetworkPlayer>();
  sightings_ = Others(players_);
  const Perception seen =
      Perceive(FiguresOf(profile_->skill), eye, Yaw(), Pitch(), sightings_, [&](const Sighting& other) {
        for (const NetworkPlayer* player : players_)
          if (player->OwnerActor() == other.actor) return InSight(eye, *player);
        return false;
      });
  // A noise is remembered through fights until NewGoal uses it up; a newer one replaces it.
  if (seen.heard) heard_ = seen.heard;
  if (seen.actor) {
    Fight(seen, eye, dt);
    return;
  }
  // Actor 0 means nobody. Forgetting the target here makes the same enemy, when seen again, a new
  // one whose aim error starts afresh.
  targetActor_ = 0;
  reaction_->Notice(0, dt);
  Roam(transform().position(), dt);
}

std::vector<Sighting> BotBrain::Others(std::vector<NetworkPlayer*>& players) const {
  std::vector<Sighting> others;
  // Filters the caller's list in place. A player without stats is left out, as there is nothing to
  // judge damage by.
  std::erase_if(players, [](const NetworkPlayer* player) {
    if (player->IsMine() || !Alive(*player)) return true;
    const PlayerStats* stats = player->GetComponent<PlayerStats>();
    return !stats || !TeamHelper::LocalPlayerCanDamage(*stats, false);
  });
  for (const NetworkPlayer* player : players)
    others.push_back(
        {player->OwnerActor(), player->transform().position() + Vec3{0, ChestHeight, 0}, Shooting(*player)});
  return others;
}

// Tests the same chest point that Others gives as the aim point, so what counts as seen is also
// what gets shot at.
bool BotBrain::InSight(Vec3 eye, const NetworkPlayer& other) const {
  return InLineOfSight(eye, other.transform().position() + Vec3{0, ChestHeight, 0}, transform().root()->gameObject(),
                       other.gameObject());
}

void BotBrain::Fight(const Perception& seen, Vec3 eye, float dt) {
  if (seen.actor != targetActor_) {
    targetActor_ = seen.actor;
    aim_->Acquire(*random_);
  } else {
    aim_->Track(dt, *random_);
  }
  const bool reacted = reaction_->Notice(seen.actor, dt);
  AimError error = AimErrorTowards(eye, Yaw(), Pitch(), AimPointFor(eye, seen.aimPoint));
  const AimError offset = aim_->Offset();
  // The skill's error is added to the true one, so the bot steers to a point beside the enemy. On
  // target means close to that point: 3 degrees off the enemy with an offset of -3 gives 0, and
  // the bot may fire and miss.
  error = {error.yaw + offset.yaw, error.pitch + offset.pitch};
  Steer(error.yaw, error.pitch);
  const float distance = Vec3::Distance(eye, seen.aimPoint);
  const bool onTarget = reacted && std::hypot(error.yaw, error.pitch) <= FireWithinDegrees;
  // Has to come before UseWeapon, which reads explosiveTarget_ to choose the weapon.
  explosiveTarget_ = SizeUp(seen, distance);
  UseWeapon(distance, onTarget, dt);

  // Runs on in cover too, and what is left when the fight ends is spent as a sidestep in Roam.
  strafeLeft_ -= dt;
  if (strafeLeft_ <= 0) {
    strafeLeft_ = random_->Range(0.6f, 1.6f);
    strafeSide_ = random_->Value() < 0.5f ? -1.0f : 1.0f;
  }
  if (TakeCover(seen, dt)) return;
  const Weapon* held = PlayerWeaponHandler::Instance() ? PlayerWeaponHandler::Instance()->EquippedWeapon() : nullptr;
  // At 40 away the bot walks forward while strafing, at 30 it only strafes; with a knife it closes
  // in at any distance.
  const bool closeIn = distance > KeepDistance || (held && held->Knife());
  Walk({strafeSide_ * 0.6f, closeIn ? 1.0f : 0.0f});
  stuck_.Reset(transform().position());
  // The bot has strafed off its route, so Roam must choose afresh. lastGoal_ is kept, since
  // TakeCover looks for cover near it.
  path_.Clear();
  goal_.reset();
}

// Hurt or reloading: runs, still aiming, for a point out of the enemy's sight near where it
// was going, chosen again every so often.
bool BotBrain::TakeCover(const Perception& seen, float dt) {
  const auto* health = GetComponent<damage::PlayerDamageHandler>();
  const PlayerWeaponHandler* handler = PlayerWeaponHandler::Instance();
  const Weapon* weapon = handler ? handler->EquippedWeapon() : nullptr;
  const MapData* map = CurrentBotMap();
  const NavMesh* mesh = map ? NavigationFor(*map) : nullptr;
  if (!health || !mesh || !WantsCover(health->Health(), health->MaxHealth, weapon && weapon->Reloading())) {
    // Forgetting the point makes the next need for cover choose a new one at once, without waiting
    // for coverAge_.
    cover_.reset();
    return false;
  }
  const Vec3 feet = transform().position();
  // Counts down: the seconds left before the point is chosen again.
  coverAge_ -= dt;
  if (!cover_ || coverAge_ <= 0) {
    coverAge_ = CoverSeconds;
    const NetworkPlayer* enemy = nullptr;
    for (const NetworkPlayer* player : players_)
      if (player->OwnerActor() == seen.actor) enemy = player;
    if (!enemy) return false;
    const Vec3 enemyEye = seen.aimPoint + Vec3{0, EyeAboveChest, 0};
    // Walkable points are at the feet; a body there is hit at its chest.
    const Vec3 chest{0, FeetToChest, 0};
    // Despite its name, feet is the body's origin, the middle of the capsule. The ground lies 1.3
    // - 0.3 = 1.0 below it, and that is where candidates on the mesh are looked for.
    cover_ = ChooseCover(CoverCandidates(*mesh, feet - Vec3{0, FeetToChest - ChestHeight, 0}), feet,
                         lastGoal_.value_or(feet), [&](Vec3 point) {
                           return InLineOfSight(enemyEye, point + chest, enemy->gameObject(),
                                                transform().root()->gameObject());
                         });
    if (cover_) path_.Follow(BotPath(*map, feet, *cover_));
  }
  // Without a point Fight strafes as usual, and the search is repeated on the next frame because
  // cover_ is still empty.
  if (!cover_) return false;
  const std::optional<Vec3> corner = path_.Next(feet);
  // No corner left means the cover is reached, and zero axes make the bot stand there.
  Walk(corner ? AxesToward(feet, Yaw(), *corner) : MoveAxes{});
  Unstuck(stuck_.Note(feet, dt), feet);
  return true;
}

void BotBrain::Roam(Vec3 feet, float dt) {
  explosiveTarget_.reset();
  // Runs without a target too, so that reloading and changing weapons go on while roaming and a
  // held trigger is let go.
  UseWeapon(std::nullopt, false, dt);
  if (!goal_ || (path_.Arrived() && holdLeft_ <= 0 && !path_.Goal())) NewGoal(feet);
  const std::optional<Vec3> corner = path_.Next(feet);
  if (!corner) {
    // At the goal: stand and look round until the hold is over.
    holdLeft_ -= dt;
    Walk({});
    // The pitch error back to level is the negated pitch, so the view levels out while it turns:
    // looking 10 down asks for -10.
    Steer(HoldTurnDegreesPerSecond * dt, -Pitch());
    stuck_.Reset(feet);
    if (holdLeft_ <= 0) NewGoal(feet);
    return;
  }
  MoveAxes axes = AxesToward(feet, Yaw(), *corner);
  const AimError turn = AimErrorTowards(feet, Yaw(), 0, *corner);
  Steer(turn.yaw, -Pitch());
  if (strafeLeft_ > 0) {
    strafeLeft_ -= dt;
    // Replaces the path's axes for a moment, keeping some forward push to slide past what blocks
    // the way.
    axes = {strafeSide_, 0.3f};
  }
  Walk(axes);
  Unstuck(stuck_.Note(feet, dt), feet);
}

void BotBrain::NewGoal(Vec3 feet) {
  // The loop below runs only while the path counts as arrived, so the old path has to go first.
  // Without a map the bot is left with no path.
  path_.Clear();
  const MapData* map = CurrentBotMap();
  if (!map) return;
  BotGoalInputs inputs;
  inputs.mode = GameManager::CurrentGameMode();
  inputs.team = TeamHelper::GetOurTeam();
  if (const PlayerStats* stats = PlayerStats::LocalPlayer()) inputs.actor = stats->PlayerID();
  inputs.heard = heard_;
  inputs.flags = IBotFlags::Current() ? IBotFlags::Current() : &ModeFlags::Shared();
  heard_.reset();
  // A goal that cannot be reached from here is given up for another.
  for (int attempt = 0; attempt < GoalAttempts && path_.Arrived(); ++attempt) {
    goal_ = ChooseGoal(*map, inputs, *random_);
    lastGoal_ = goal_->position;
    // Only the first attempt may follow the noise; if that place cannot be reached, the next
    // choice is made without it.
    inputs.heard.reset();
    path_.Follow(BotPath(*map, feet, goal_->position));
  }
  // When every attempt fails the last goal still stands, and the bot waits out its hold where it
  // is before choosing again.
  holdLeft_ = goal_ ? goal_->holdSeconds : 0;
}

void BotBrain::GoTo(Vec3 position) {
  const MapData* map = CurrentBotMap();
  if (!map) return;
  goal_ = BotGoal{position};
  lastGoal_ = position;
  // With no hold, Roam picks a goal of its own as soon as this place is reached. A fight outside
  // cover also drops it.
  holdLeft_ = 0;
  path_.Follow(BotPath(*map, transform().position(), position));
}

void BotBrain::Unstuck(Unstick step, Vec3 feet) {
  switch (step) {
    case Unstick::None:
      return;
    case Unstick::Jump:
      Tap(InputAction::Jump);
      return;
    case Unstick::Strafe:
      strafeLeft_ = StrafeSeconds;
      strafeSide_ = random_->Value() < 0.5f ? -1.0f : 1.0f;
      return;
    // Tries a new way to the same end, which is the cover point during TakeCover, and takes
    // another goal only if that path has nothing to walk.
    case Unstick::Repath:
      if (const std::optional<Vec3> goal = path_.Goal(); goal && CurrentBotMap())
        path_.Follow(BotPath(*CurrentBotMap(), feet, *goal));
      if (path_.Arrived()) NewGoal(feet);
      return;
  }
}

void BotBrain::UseWeapon(std::optional<float> distance, bool onTarget, float dt) {
  PlayerWeaponHandler* handler = PlayerWeaponHandler::Instance();
  Weapon* weapon = handler ? handler->EquippedWeapon() : nullptr;
  if (!weapon) return;
  const auto& weapons = handler->InstantiatedWeapons();
  const bool explosive = WantsExplosive(EquipmentHasAmmo(*handler), explosiveTarget_);
  // A missing weapon has index -1, which WeaponAt turns into null and HasAmmo into false. Draw
  // only asks for the switch; the plan below is still for the weapon in hand.
  Draw(ChooseArm(HasAmmo(WeaponAt(weapons, IndexOf(weapons, BotArm::Primary))),
                 HasAmmo(WeaponAt(weapons, IndexOf(weapons, BotArm::Secondary))), distance, explosive));
  const Gun* gun = dynamic_cast<const Gun*>(weapon);
  // A launcher throws while its button is held.
  const FireType mode = gun ? gun->GunType() : IsLauncher(weapon) ? FireType::Auto : FireType::Semi;
  WeaponInHand held{weapon->Knife(),
                    weapon->Reloading(),
                    weapon->AmmoLeft(),
                    weapon->BulletsPerClip(),
                    weapon->UnusedAmmo(),
                    weapon->Aimed(),
                    mode};
  const WeaponPlan plan = PlanWeapon(held, distance, onTarget);
  if (plan.reload) Tap(InputAction::Reload);
  // Aim is a toggle, so it is tapped only when the weapon's state differs from the plan.
  if (plan.aim != held.aimed && weapon->CanAim()) Tap(InputAction::Aim);
  modeTapWait_ -= dt;
  // Mode changes wait for a target and are spaced a second apart, so a tap can take effect before
  // the next is considered.
  if (gun && plan.mode != held.mode && distance && modeTapWait_ <= 0) {
    Tap(InputAction::FireMode);
    modeTapWait_ = ModeTapSeconds;
  }
  // Uses the mode the weapon is in now, as the planned one may not be set yet.
  const TriggerFinger::Pull pull = trigger_.Step(plan.fire, held.mode, distance.value_or(0), dt);
  if (pull.pressed) {
    Tap(InputAction::Fire);
    // Tap ends with a release, so a pull that lasts presses again to leave the button down.
    if (pull.held) VirtualInput::Current().PressButton(InputAction::Fire);
  } else {
    Hold(InputAction::Fire, pull.held);
  }
}

ExplosiveTarget BotBrain::SizeUp(const Perception& seen, float distance) const {
  ExplosiveTarget target{distance, 0, false};
  // Each comparison adds 0 or 1. The sum covers all listed enemies, in view or not, and the
  // target's own entry is among them.
  for (const Sighting& other : sightings_)
    target.enemiesNearTarget += Vec3::Distance(other.aimPoint, seen.aimPoint) <= GroupRadius;
  const FlagInfo* ours = FlagInfo::GetFlag(TeamHelper::GetOurTeam());
  target.carriesFlag = ours && ours->CarrierActor() == seen.actor;
  return target;
}

// Raises the aim point for a launcher so that the shot's arc comes down on the target. Only level
// distance counts: 20 across with a loft of 10 degrees lifts the point by 20 * tan(10°), about
// 3.5.
Vec3 BotBrain::AimPointFor(Vec3 eye, Vec3 target) const {
  const PlayerWeaponHandler* handler = PlayerWeaponHandler::Instance();
  const Weapon* held = handler ? handler->EquippedWeapon() : nullptr;
  if (!IsLauncher(held)) return target;
  Vec3 flat = target - eye;
  flat.y = 0;
  const float across = flat.Magnitude();
  const float loft = LoftDegrees(across, held->ProjectileSpeed());
  return target + Vec3{0, across * std::tan(loft * Deg2Rad), 0};
}

// Needs a handler to exist; UseWeapon calls it only after finding a weapon in hand.
void BotBrain::Draw(BotArm arm) {
  PlayerWeaponHandler* handler = PlayerWeaponHandler::Instance();
  const int wanted = arm == BotArm::Equipment ? EquipmentIndex(handler->LoadoutWeapons())
                                              : IndexOf(handler->InstantiatedWeapons(), arm);
  if (wanted < 0) return;
  // A press during a switch moves its choice on by one, so one switch reaches the weapon.
  const int heading = handler->CanSwitch() ? handler->EquippedIndex() : handler->NextToEquip();
  if (wanted != heading) Tap(InputAction::SwitchWeapon);
}

void BotBrain::Walk(MoveAxes axes) {
  VirtualInput& input = VirtualInput::Current();
  input.SetAxis(InputAction::MoveY, Clamp(axes.forward, -1.0f, 1.0f));
  input.SetAxis(InputAction::MoveX, Clamp(axes.right, -1.0f, 1.0f));
}

// Turns wanted degrees into stick deflection by dividing by what full deflection is worth, with
// the player's inversion settings cancelled out. With a vertical sensitivity of 4 and no inversion
// perPitch is -4, so a pitch of 2 gives -0.5, and 10 is clamped to -1.
void BotBrain::Steer(float yaw, float pitch) {
  VirtualInput& input = VirtualInput::Current();
  const LocalPlayerLook* look = LocalPlayerLook::Instance();
  const float perYaw = look ? look->lookHandler.GCXSensitivity * (LookInversion::Current().invertX ? 1.0f : -1.0f) : 0;
  const float perPitch =
      look ? -look->lookHandler.GCYSensitivity * (LookInversion::Current().invertY ? -1.0f : 1.0f) : 0;
  // Until a weapon is drawn the stick does not turn the view.
  input.SetAxis(InputAction::LookX, perYaw != 0 ? Clamp(yaw / perYaw, -1.0f, 1.0f) : 0);
  input.SetAxis(InputAction::LookY, perPitch != 0 ? Clamp(pitch / perPitch, -1.0f, 1.0f) : 0);
}

// A press and a release in one frame: the next frame sees both edges.
void BotBrain::Tap(InputAction button) {
  VirtualInput& input = VirtualInput::Current();
  input.PressButton(button);
  input.ReleaseButton(button);
}

// Acts only on a change, so calling it every frame makes no extra press or release.
void BotBrain::Hold(InputAction button, bool held) {
  VirtualInput& input = VirtualInput::Current();
  if (held && !input.GetButton(button))
    input.PressButton(button);
  else if (!held && input.GetButton(button))
    input.ReleaseButton(button);
}

// VirtualInput keeps its last values, so without this the player would go on walking, turning and
// firing with no brain to stop it.
void BotBrain::OnDisable() {
  VirtualInput& input = VirtualInput::Current();
  for (const InputAction axis : {InputAction::MoveY, InputAction::MoveX, InputAction::LookX, InputAction::LookY})
    input.SetAxis(axis, 0);
  Hold(InputAction::Fire, false);
}

std::vector<Registration> InstallBotBrain(BotProfile profile) {
  BotMind& mind = ClientContext::Current().Get<BotMind>();
  mind.profile = profile;
  // Replaces the generator that a living BotBrain points to, so installing has to come before the
  // bot's first spawn.
  mind.random = std::make_unique<SeededRandom>(profile.seed);
  RoundEndVoter::VoteAtRandom() = true;  // a map and mode at each round end, as a person picks
  std::vector<Registration> registrations;
  if (profile.picksClass) {
    PickClass(*mind.random);
    // Chosen at death so that the next life starts with the new class. The mind is looked up on
    // each call, not captured.
    registrations.push_back(EventHandler::OnLocalPlayerDeath().Add([](int) {
      BotMind& current = ClientContext::Current().Get<BotMind>();
      if (current.random) PickClass(*current.random);
    }));
  }
  registrations.push_back(EventHandler::OnPlayerSpawn().Add([](int, bool isLocal) {
    NetworkPlayer* player = NetworkPlayer::LocalPlayer();
    // The check keeps a player object that already has a brain from getting a second one, which
    // would write to the same inputs.
    if (isLocal && player && !player->GetComponent<BotBrain>()) player->gameObject().AddComponent<BotBrain>();
  }));
  return registrations;
}

}  // namespace brimhold
