#pragma once

#include <optional>

namespace brimhold {

// An item of the shop as the profile sees it: its catalogue id and its price in cash.
struct ShopItem {
  int id = 0;
  int cost = 0;
};

// What the profile asks the inventory: which items every player owns from the start and
// what a weapon cost (bought weapons are refunded). The inventory's side installs one in its
// client context; until then nothing is a default item and no weapon is known.
class IProfileCatalogue {
public:
  virtual ~IProfileCatalogue() = default;
  virtual std::optional<int> WeaponCost(int id) = 0;
  virtual bool IsDefaultWeapon(int id) = 0;
  virtual bool IsDefaultAttachment(int id) = 0;
  virtual bool IsDefaultAmmo(int id) = 0;

  static IProfileCatalogue& Current();
  // Not owned; null goes back to the empty catalogue.
  static void InstallCurrent(IProfileCatalogue* catalogue);
};

}  // namespace brimhold
