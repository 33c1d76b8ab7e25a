#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/registration.h"
#include "weapons/scope_overlay_toggle.h"

namespace brimhold {

class Weapon;

// The full-screen overlay of a scoped weapon: shown once the weapon has had its
// aim time to come up, while the objects in zoomDisable (the weapon model) are
// hidden; leaving aim waits the same time.
class SniperScope : public Component {
public:
  // The HUD canvas the overlay goes under, as its first child (drawn behind the
  // rest).
  static constexpr const char* CanvasName = "PlayerTagCanvas";
  static constexpr const char* OverlayName = "Sniper";
  // The overlay's template: an empty object the HUD draws the scope for while it is active.
  static constexpr const char* OverlayTemplateName = "scope-overlay";

  std::string scopeUIImage;  // overlay template
  std::vector<Handle<GameObject>> zoomDisable;

  GameObject* Overlay() const { return sniperTexture_.Get(); }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void OnAimToggle(Weapon& weapon, bool aimed);

  Handle<GameObject> sniperTexture_;
  ScopeOverlayToggle toggle_;
  Registration aimListener_;
};

}  // namespace brimhold
