#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/registration.h"
#include "platform/math/color.h"

namespace brimhold {

class Weapon;

// The ammunition read-out of one weapon.
struct AmmoStats {
  std::string text;
  float ratio = 0;  // rounds left of a magazine; 0 for a weapon without a magazine
  Color color;
};

// The read-out: rounds left and spare rounds, in the low-ammo colour below a fifth of a
// magazine; a knife shows dashes.
AmmoStats AmmoStatsOf(bool knife, int roundsLeft, int roundsPerMagazine, int spareRounds);

// Keeps the ammunition read-out on the current weapon and notes picked-up magazines and
// kit heals.
class WeaponsUI : public Component {
public:
  static constexpr const char* AmmoMessage = "Magazine";
  static constexpr const char* HealthMessage = "Health";
  static constexpr Color AmmoNormal{1, 1, 1, 1};
  static constexpr Color AmmoLow{0.8f, 0, 0, 1};

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void Show(Weapon& weapon);
  Weapon* CurrentGun();

  Handle<Weapon> currentGun_;
  Registration statsListener_, ammoListener_, healListener_;
};

}  // namespace brimhold
