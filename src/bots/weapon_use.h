#pragma once

#include <optional>

#include "rules/fire_type.h"

namespace brimhold {

// Which of its weapons a bot wants in hand.
enum class BotArm { Primary, Secondary, Knife, Equipment };

inline constexpr float KnifeReach = 2.5f;          // closer than this the knife comes out
inline constexpr float AimDownSightsFrom = 18.0f;  // metres
inline constexpr float ShortBurstsFrom = 30.0f;    // metres: beyond, bursts or single shots

// The knife up close, else the equipment slot when an explosive is wanted, else the primary
// while it has rounds, else the secondary, else the knife.
BotArm ChooseArm(bool primaryHasAmmo, bool secondaryHasAmmo, std::optional<float> targetDistance,
                 bool explosiveWanted = false);

// What the drawn weapon holds, as the bot reads it.
struct WeaponInHand {
  bool knife = false;
  bool reloading = false;
  int rounds = 0;
  int magazine = 0;
  int reserve = 0;
  bool aimed = false;
  FireType mode = FireType::Auto;
};

struct WeaponPlan {
  bool fire = false;
  bool aim = false;  // wanted down the sights
  bool reload = false;
  FireType mode = FireType::Auto;
};

// Fires while on target; aims down the sights at range; reloads when empty or, with no
// target, whenever the magazine is not full; full auto up close, bursts far away.
WeaponPlan PlanWeapon(const WeaponInHand& held, std::optional<float> targetDistance, bool onTarget);

// Pulls the trigger in bursts as a person does: an automatic is held for a burst and let
// go for a pause, shorter at range; a single-shot or burst gun is pressed once per beat.
class TriggerFinger {
public:
  // Whether the fire button is held this frame, and whether it was pressed anew.
  struct Pull {
    bool held = false;
    bool pressed = false;
  };
  Pull Step(bool fire, FireType mode, float distance, float dt);

private:
  float phase_ = 0;
  bool held_ = false;
};

}  // namespace brimhold
