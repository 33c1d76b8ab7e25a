#pragma once

#include "equipment/kit_area.h"

namespace brimhold {

// A medical kit: heals the local player by HealAmount every HealInterval seconds while it
// stands in the kit's area and is hurt. Standing in two kits heals at the rate of one.
class MedKit : public KitArea {
public:
  static constexpr const char* HealCall = "Heal";

  int HealAmount = 7;
  int HealInterval = 1;  // seconds

  MedKit() : KitArea(HealCall) {}

  static const std::vector<Handle<KitArea>>& MedkitsInRange();
  static KitArea* CurrentHealer();
  static bool IsHealing() { return CurrentHealer() != nullptr; }
  static void CancelAllHealing();

protected:
  KitRoster& Roster() const override;
  float FirstDelay() const override { return static_cast<float>(HealInterval); }
  float Interval() const override { return static_cast<float>(HealInterval); }
  void Serve() override;
};

}  // namespace brimhold
