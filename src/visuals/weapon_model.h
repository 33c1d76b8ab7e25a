#pragma once

#include <vector>

#include "rules/weapon_type.h"
#include "visuals/shape_meshes.h"

namespace brimhold {

enum class WeaponModelKind { Rifle, Pistol, Shotgun, Knife, Launcher };

// The model that shows a catalogue weapon.
WeaponModelKind ModelKindOf(WeaponType type);

// The weapon's parts with the grip at `grip`, the barrel along the rotation's forward.
void AddWeaponParts(const ShapeMeshes& meshes, WeaponModelKind kind, Vec3 grip, Quat rotation,
                    std::vector<ModelPart>& parts);

// Where the muzzle is, from the grip, along the weapon's own axes.
Vec3 MuzzleOffset(WeaponModelKind kind);

}  // namespace brimhold
