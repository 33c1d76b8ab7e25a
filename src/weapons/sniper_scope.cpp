/*
 * Keeps a scope overlay object for as long as the component is enabled and switches it with the
 * weapon model. Aim events only feed toggle_, and Update applies the result once the aim time has
 * passed, so both change in the same frame.
 */
#include "weapons/sniper_scope.h"

#include "match/event_handler.h"
#include "platform/engine/clock.h"
#include "platform/engine/object_registry.h"
#include "platform/engine/templates.h"
#include "weapons/weapon.h"

namespace brimhold {
namespace {

float Now() { return static_cast<float>(Time::Current().time()); }

}  // namespace

void SniperScope::OnEnable() {
  aimListener_ =
      EventHandler::OnWeaponAimToggle().Add([this](Weapon& weapon, bool aimed) { OnAimToggle(weapon, aimed); });
  GameObject* canvas = GameObject::Find(CanvasName);
  GameObject* overlay = Instantiate(scopeUIImage, canvas ? &canvas->transform() : nullptr);
  if (overlay) {
    // Hidden until the first aim toggle falls due.
    overlay->SetActive(false);
    overlay->name = OverlayName;
    overlay->transform().SetAsFirstSibling();
  }
  sniperTexture_ = overlay;
  // Drops a toggle left pending from the last time the component was enabled.
  toggle_.Reset();
}

void SniperScope::OnDisable() {
  aimListener_.Reset();
  if (sniperTexture_) Destroy(sniperTexture_.Get());
  sniperTexture_ = nullptr;
}

void SniperScope::OnAimToggle(Weapon& weapon, bool aimed) { toggle_.OnAimToggle(Now(), weapon.AimTime(), aimed); }

void SniperScope::Update() {
  const std::optional<bool> aimed = toggle_.Poll(Now());
  if (!aimed) return;
  for (const Handle<GameObject>& object : zoomDisable)
    if (object) object->SetActive(!*aimed);
  if (sniperTexture_) sniperTexture_->SetActive(*aimed);
}

}  // namespace brimhold
