/*
 * Animates a first-person weapon model through a controller with two layers, one for actions and
 * an additive one for the stance. The constructor builds both layers. PlayFor and its helpers
 * start actions at a chosen speed, while Update copies the weapon's aiming and running into the
 * parameters that the stance transitions read, then steps the controller.
 */
#include "weapons/weapon_animation_base.h"

#include "animation/animation_library.h"
#include "animation/rigs.h"
#include "platform/engine/clock.h"
#include "weapons/weapon.h"
#include "weapons/weapon_rig.h"

namespace brimhold {
namespace {

constexpr std::string_view kAimedParameter = "Aimed";
constexpr std::string_view kRunningParameter = "Running";

AnimationState StateOf(std::string_view name, std::string_view clip, std::string_view speed = {}) {
  AnimationState state;
  state.name = std::string(name);
  state.clip = AnimationLibrary::ClipOr(AnimationLibrary::Current().firstPerson, clip);
  state.speedParameter = std::string(speed);
  return state;
}

AnimationLayer Actions() {
  AnimationLayer layer;
  layer.name = "Actions";
  layer.AddState(StateOf("Idle", ""));
  // The loop relies on the enumerators running from 0 without gaps and on FinishReload being the
  // last; a type added after it would get no state.
  for (int t = 0; t <= static_cast<int>(WeaponAnimationBase::AnimationType::FinishReload); ++t) {
    const auto names = WeaponAnimationBase::NamesOf(static_cast<WeaponAnimationBase::AnimationType>(t));
    AnimationState state = StateOf(names.state, names.clip, names.speed);
    // Hide shares the Draw clip, so putting the weapon away is drawing it played backwards.
    state.reverse = static_cast<WeaponAnimationBase::AnimationType>(t) == WeaponAnimationBase::AnimationType::Hide;
    layer.AddState(std::move(state));
  }
  layer.Play("Idle");
  return layer;
}

// Aiming brings the model to the middle of the view, running swings it aside.
AnimationLayer Stance() {
  AnimationLayer layer;
  layer.name = "Stance";
  layer.blend = AnimationLayer::Blend::Additive;
  layer.AddState(StateOf("Ready", ""));
  layer.AddState(StateOf("Aim", "Aim"));
  layer.AddState(StateOf("Run", "Run"));
  layer.AddTransition("Aim", [](AnimationParameters& p) { return p.GetInteger(kAimedParameter) != 0; });
  layer.AddTransition("Run", [](AnimationParameters& p) { return p.GetInteger(kRunningParameter) != 0; });
  layer.AddTransition("Ready", [](AnimationParameters&) { return true; });
  return layer;
}

}  // namespace

WeaponAnimationBase::WeaponAnimationBase() : controller_(static_cast<int>(FirstPersonJointNames.size())) {
  // The order matters: actions are addressed as layer 0 and the stance as layer 1.
  controller_.layers.push_back(Actions());
  controller_.layers.push_back(Stance());
}

Weapon* WeaponAnimationBase::CurrentWeapon() const { return gameObject().GetComponentInParent<Weapon>(); }

bool WeaponAnimationBase::Firing() const {
  const Weapon* weapon = CurrentWeapon();
  return weapon && weapon->Firing();
}

float WeaponAnimationBase::DrawTime() const { return IWeaponRig::Current().SwitchTime() * 0.5f; }

float WeaponAnimationBase::ReloadTime() const {
  Weapon* weapon = CurrentWeapon();
  return weapon ? weapon->ReloadTime() : 0;
}

void WeaponAnimationBase::PlayAnimation(AnimationType type, float normalizedTime) {
  controller_.layers[0].Play(NamesOf(type).state, normalizedTime);
}

float WeaponAnimationBase::GetTime(AnimationType type) const {
  // The lookup uses the clip name, so Hide finds the Draw state and has its length. This works
  // because the other types name their state and clip alike.
  const AnimationState* state = controller_.layers[0].Find(NamesOf(type).clip);
  return state ? state->clip.length : 1;
}

void WeaponAnimationBase::SetSpeed(AnimationType type, float value) {
  // Draw and Hide share one speed parameter, so setting either changes both.
  if (!NamesOf(type).speed.empty()) controller_.parameters.SetFloat(NamesOf(type).speed, value);
}

void WeaponAnimationBase::PlayFor(AnimationType type, float seconds) {
  const bool timed = seconds > 0;
  // Speed is clip length over duration: a 1.5 second clip asked to last 0.5 seconds plays at 3.
  // Without a positive duration the speed is 0 and the state starts at its end.
  SetSpeed(type, timed ? GetTime(type) / seconds : 0);
  PlayAnimation(type, timed ? 0 : 1);
}

void WeaponAnimationBase::Update() {
  const Weapon* weapon = CurrentWeapon();
  AnimationParameters& p = controller_.parameters;
  // Both flags are written before the step so that it sees this frame's stance; without a weapon
  // they fall to 0.
  p.SetInteger(kAimedParameter, weapon && weapon->Aimed() ? 1 : 0);
  p.SetInteger(kRunningParameter, weapon && weapon->GetCurrentState() == PlayerState::Running ? 1 : 0);
  // The stance fades over the weapon's aim time; without a weapon the last value stays.
  if (weapon) controller_.layers[1].fadeSeconds = weapon->AimTime();
  controller_.Step(Time::Current().deltaTime());
}

}  // namespace brimhold
