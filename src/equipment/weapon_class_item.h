#pragma once

#include <vector>

#include "equipment/weapon_class.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/registration.h"
#include "platform/math/color.h"

namespace brimhold {

// The class button of the menus: shows its objects and the active colour while
// its class is the current one, and remembers that class under "lastClass".
class WeaponClassItem : public Component {
public:
  WeaponClass ActivatedWeaponClass = WeaponClass::Assault;
  std::vector<Handle<GameObject>> activatedGameObjects;
  Color background{0.5f, 0.5f, 0.5f, 1.0f};  // the tint the background image shows
  Color activeColor{0.0f, 0.0f, 1.0f, 1.0f};
  Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fadeTime = 0.25f;

  // Bound to the button.
  void SelectClass();
  bool IsActive() const { return active_; }

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  void ApplyClass(WeaponClass current);

  Registration classListener_;
  bool active_ = false;
};

}  // namespace brimhold
