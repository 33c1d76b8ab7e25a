/*
 * Shows or hides the reticle object on aim toggles, listening from OnEnable to OnDisable and
 * starting hidden.
 */
#include "weapons/reticle.h"

#include "match/event_handler.h"
#include "platform/log/log.h"

namespace brimhold {

void Reticle::OnEnable() {
  aimListener_ = EventHandler::OnWeaponAimToggle().Add([this](Weapon&, bool aimed) { OnAimToggle(aimed); });
  if (reticle) reticle->SetActive(false);
}

// Ends the subscription, whose callback holds this component's pointer.
void Reticle::OnDisable() { aimListener_.Reset(); }

void Reticle::OnAimToggle(bool aimed) {
  if (!reticle) {
    LogWarning("Reticle is null!");
    return;
  }
  reticle->SetActive(aimed);
}

}  // namespace brimhold
