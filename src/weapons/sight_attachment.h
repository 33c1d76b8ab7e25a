#pragma once

#include "weapons/weapon_attachment.h"

namespace brimhold {

// The model of a sight. RecordAim is an authoring step, run while a weapon
// template is built with the sight placed on it: the weapon's current pose
// becomes its aim pose when aiming through this sight, and the sight becomes
// the default of its slot.
class SightAttachment : public WeaponAttachment {
public:
  void RecordAim();
};

}  // namespace brimhold
