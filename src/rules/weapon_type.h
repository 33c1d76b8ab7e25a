#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// What a weapon is: how it is held and shown, and what a shot does. The first four numbers
// are also the body animation's "weapon-type"; a shotgun is held as a gun.
enum class WeaponType : int { Gun = 0, Knife = 1, Launcher = 2, Pistol = 3, Shotgun = 4 };

template <> struct EnumNames<WeaponType> {
  static constexpr std::array<std::string_view, 5> names{"Gun", "Knife", "Launcher", "Pistol", "Shotgun"};
};

// How the body holds the weapon.
constexpr WeaponType HeldAs(WeaponType type) { return type == WeaponType::Shotgun ? WeaponType::Gun : type; }

// Guns, pistols and shotguns fire bullets (a shotgun several at once).
constexpr bool FiresBullets(WeaponType type) {
  return type == WeaponType::Gun || type == WeaponType::Pistol || type == WeaponType::Shotgun;
}

}  // namespace brimhold
