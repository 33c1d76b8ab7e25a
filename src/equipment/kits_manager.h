#pragma once

#include <string>

#include "equipment/kit_type.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace brimhold {

// The local player's kits: each life starts with startingKits of the class's kind, and
// releasing the DeployKit button throws one forward from InstancePoint.
class KitsManager : public Component {
public:
  Handle<GameObject> InstancePoint;
  int startingKits = 1;
  float DeployForce = 350;
  std::string MedkitIcon = "medkit";
  std::string AmmoIcon = "ammokit";
  int kitsLeft = 0;

  // Engineers and support carry a medical kit, assault and recon an ammunition kit.
  static KitType GetKitType();

  // The kit button shows "x" and the kits left, with the icon of the class's kit.
  void UpdateText();
  const std::string& KitText() const { return kitText_; }
  const std::string& KitIcon() const { return kitIcon_; }

  void DeployKit() { DeployKit(GetKitType()); }
  void DeployKit(KitType type);

protected:
  void OnEnable() override;
  void Update() override;

private:
  std::string kitText_;
  std::string kitIcon_;
};

}  // namespace brimhold
