#pragma once

#include <string>

#include "equipment/kit_area.h"

namespace brimhold {

// An ammunition kit: hands the local player's weapon AmountPerSupply magazines half a
// SupplyDelay after it walks in, then every SupplyDelay seconds, while the reserve is below
// MaxAmmo.
class AmmoKit : public KitArea {
public:
  static constexpr const char* ResupplyCall = "Resupply";
  static constexpr int MaxAmmo = 400;

  int AmountPerSupply = 1;
  int SupplyDelay = 4;  // seconds
  std::string AmmoSound = "reload";

  AmmoKit() : KitArea(ResupplyCall) {}

  static const std::vector<Handle<KitArea>>& Suppliers();
  static KitArea* CurrentSupplier();
  static bool IsSupplying() { return CurrentSupplier() != nullptr; }
  static void CancelAllSupplies();

protected:
  KitRoster& Roster() const override;
  float FirstDelay() const override { return static_cast<float>(SupplyDelay) * 0.5f; }
  float Interval() const override { return static_cast<float>(SupplyDelay); }
  void Serve() override;
};

}  // namespace brimhold
