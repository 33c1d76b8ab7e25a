/*
 * Builds weapon models from a few scaled boxes and cylinders held in constant tables, one table
 * per model kind. A weapon type is first mapped to a kind, the kind selects a table, and each
 * piece of that table becomes one ModelPart, turned and placed with the grip. The muzzle position
 * is computed from the same tables, so resizing a barrel moves the muzzle with it. That
 * calculation finds the barrel by its index, so the order of the pieces matters.
 */
#include "visuals/weapon_model.h"

#include <span>

namespace brimhold {
namespace {

constexpr Color kGunMetal{0.16f, 0.17f, 0.18f, 1};
constexpr Color kFurniture{0.35f, 0.26f, 0.17f, 1};
constexpr Color kBlade{0.75f, 0.77f, 0.8f, 1};
constexpr Color kLauncherGreen{0.3f, 0.36f, 0.22f, 1};

struct Piece {
  bool round;   // a cylinder along the barrel, else a box
  Vec3 center;  // from the grip
  // Width, height and length along the barrel, for a cylinder too: AddWeaponParts reorders them
  // for the mesh.
  Vec3 size;
  Color color;
};

// Sizes in metres, laid out from the grip forwards (+z).
constexpr Piece kRifle[] = {
    {false, {0, 0.05f, 0.12f}, {0.06f, 0.09f, 0.5f}, kGunMetal},
    {true, {0, 0.07f, 0.55f}, {0.025f, 0.025f, 0.4f}, kGunMetal},
    {false, {0, -0.06f, 0.02f}, {0.04f, 0.12f, 0.05f}, kGunMetal},
    {false, {0, -0.06f, 0.2f}, {0.035f, 0.16f, 0.07f}, kGunMetal},
    {false, {0, 0.03f, -0.2f}, {0.05f, 0.1f, 0.24f}, kFurniture},
};
constexpr Piece kPistol[] = {
    {false, {0, 0.06f, 0.06f}, {0.035f, 0.05f, 0.2f}, kGunMetal},
    {false, {0, -0.02f, 0}, {0.03f, 0.12f, 0.05f}, kGunMetal},
};
constexpr Piece kShotgun[] = {
    {false, {0, 0.05f, 0.1f}, {0.06f, 0.08f, 0.4f}, kGunMetal},
    {true, {0, 0.07f, 0.55f}, {0.035f, 0.035f, 0.55f}, kGunMetal},
    {true, {0, 0.02f, 0.45f}, {0.04f, 0.04f, 0.3f}, kFurniture},
    {false, {0, 0.02f, -0.22f}, {0.05f, 0.1f, 0.28f}, kFurniture},
};
constexpr Piece kKnife[] = {
    {false, {0, 0, 0}, {0.025f, 0.03f, 0.11f}, kFurniture},
    {false, {0, 0.005f, 0.15f}, {0.006f, 0.03f, 0.18f}, kBlade},
};
constexpr Piece kLauncher[] = {
    {true, {0, 0.12f, 0.2f}, {0.1f, 0.1f, 1.0f}, kLauncherGreen},
    {false, {0, 0.02f, 0}, {0.04f, 0.12f, 0.05f}, kGunMetal},
    {false, {0, 0.06f, 0.3f}, {0.04f, 0.1f, 0.05f}, kGunMetal},
};

// The span points into the constant tables above, so it stays valid after the call. A kind outside
// the switch ends up as the rifle.
std::span<const Piece> PiecesOf(WeaponModelKind kind) {
  switch (kind) {
    case WeaponModelKind::Pistol:
      return kPistol;
    case WeaponModelKind::Shotgun:
      return kShotgun;
    case WeaponModelKind::Knife:
      return kKnife;
    case WeaponModelKind::Launcher:
      return kLauncher;
    case WeaponModelKind::Rifle:
      break;
  }
  return kRifle;
}

}  // namespace

WeaponModelKind ModelKindOf(WeaponType type) {
  switch (type) {
    case WeaponType::Shotgun:
      return WeaponModelKind::Shotgun;
    case WeaponType::Pistol:
      return WeaponModelKind::Pistol;
    case WeaponType::Knife:
      return WeaponModelKind::Knife;
    case WeaponType::Launcher:
      return WeaponModelKind::Launcher;
    case WeaponType::Gun:
      break;
  }
  return WeaponModelKind::Rifle;
}

Vec3 MuzzleOffset(WeaponModelKind kind) {
  // The barrel (the blade, the tube) is the first piece of a pistol and a launcher, the second of the others.
  const bool barrelFirst = kind == WeaponModelKind::Pistol || kind == WeaponModelKind::Launcher;
  const Piece& front = PiecesOf(kind)[barrelFirst ? 0 : 1];
  // Half the length past the centre gives the front end: for the rifle z is 0.55 + 0.4 / 2 = 0.75
  // at height 0.07, for the pistol 0.06 + 0.2 / 2 = 0.16.
  return front.center + Vec3{0, 0, front.size.z / 2};
}

void AddWeaponParts(const ShapeMeshes& meshes, WeaponModelKind kind, Vec3 grip, Quat rotation,
                    std::vector<ModelPart>& parts) {
  // Cylinders stand along y: lay them along the barrel.
  const Quat alongBarrel = rotation * Quat::Euler(90, 0, 0);
  for (const Piece& piece : PiecesOf(kind)) {
    const Vec3 at = grip + rotation * piece.center;
    // A cylinder's length belongs on the mesh's y, so y and z swap: the rifle barrel {0.025,
    // 0.025, 0.4} is scaled as {0.025, 0.4, 0.025}.
    if (piece.round)
      parts.push_back({meshes.cylinder, {at, alongBarrel, {piece.size.x, piece.size.z, piece.size.y}, piece.color}});
    else
      parts.push_back({meshes.box, {at, rotation, piece.size, piece.color}});
  }
}

}  // namespace brimhold
