#pragma once

#include <vector>

#include "rules/field_reader.h"
#include "rules/weapon_data.h"

namespace brimhold {

// Reads the "weapons" list of weapons.json. The values that make one weapon differ from
// another (damage, fire rate, magazine, spreads, aimed field of view, ...) must be written;
// tuning values with a standard (recoil curves, easing, burst length, ...) may be left out.
// Which sections an entry has follows its kind: no magazine, spread or aim for a knife, a
// "gun" section for guns and shotguns, "shotgun" and "launcher" for those kinds.
std::vector<WeaponData> ReadWeapons(FieldReader& file);

}  // namespace brimhold
