/*
 * Turns range, ammunition and aim into a bot's weapon choice, firing plan and trigger presses.
 * ChooseArm and PlanWeapon keep no state; TriggerFinger carries its phase from one Step to the
 * next, so it has to be stepped with the time that really passed.
 */
#include "bots/weapon_use.h"

namespace brimhold {
namespace {

constexpr float BurstSeconds = 0.45f, LongRangeBurstSeconds = 0.2f;
constexpr float PauseSeconds = 0.25f;
constexpr float TapSeconds = 0.15f, BurstTapSeconds = 0.4f;

}  // namespace

BotArm ChooseArm(bool primaryHasAmmo, bool secondaryHasAmmo, std::optional<float> targetDistance,
                 bool explosiveWanted) {
  if (targetDistance && *targetDistance <= KnifeReach) return BotArm::Knife;
  if (explosiveWanted) return BotArm::Equipment;
  if (primaryHasAmmo) return BotArm::Primary;
  if (secondaryHasAmmo) return BotArm::Secondary;
  return BotArm::Knife;
}

WeaponPlan PlanWeapon(const WeaponInHand& held, std::optional<float> targetDistance, bool onTarget) {
  WeaponPlan plan;
  const bool target = targetDistance.has_value();
  if (held.knife) {
    plan.fire = target && onTarget && *targetDistance <= KnifeReach;
    return plan;
  }
  plan.mode = target && *targetDistance > ShortBurstsFrom ? FireType::Burst : FireType::Auto;
  if (held.reloading) return plan;
  const bool empty = held.rounds <= 0;
  // A part-used magazine is topped up only without a target: with 5 of 30 rounds and an enemy
  // present the bot fights on.
  plan.reload = held.reserve > 0 && (empty || (!target && held.rounds < held.magazine));
  if (plan.reload) return plan;
  plan.aim = target && *targetDistance >= AimDownSightsFrom;
  plan.fire = target && onTarget && !empty;
  return plan;
}

TriggerFinger::Pull TriggerFinger::Step(bool fire, FireType mode, float distance, float dt) {
  if (!fire) {
    // Clearing the phase makes the next request to fire press at once.
    phase_ = 0;
    held_ = false;
    return {};
  }
  const bool automatic = mode == FireType::Auto;
  const float on = automatic ? (distance > ShortBurstsFrom ? LongRangeBurstSeconds : BurstSeconds) : 0;
  const float beat = automatic ? on + PauseSeconds : (mode == FireType::Burst ? BurstTapSeconds : TapSeconds);
  const bool starting = phase_ == 0;
  phase_ += dt;
  // The excess is dropped, so the following step sees phase 0 and counts as the start of a beat.
  if (phase_ >= beat) phase_ = 0;
  if (!automatic) return {false, starting};
  // A first step longer than the burst, say 0.5 s against 0.45 s, still gives a press because of
  // `starting`.
  const bool hold = phase_ < on || starting;
  const bool pressed = hold && !held_;
  held_ = hold;
  return {hold, pressed};
}

}  // namespace brimhold
