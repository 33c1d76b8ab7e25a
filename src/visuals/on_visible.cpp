/*
 * Switches the listed components on and off with the body's visibility. The latest visibility is
 * always recorded, but is applied only after the setup delay and while this component is enabled.
 */
#include "visuals/on_visible.h"

#include "damage/player_damage_handler.h"
#include "match/player_stats.h"
#include "platform/engine/game_object.h"

namespace brimhold {
namespace {

constexpr float kSetupDelay = 0.2f;

}  // namespace

void OnVisible::Start() {
  Invoke("Setup", kSetupDelay, [this] {
    setup_ = true;
    Switch(visible_);
  });
}

void OnVisible::OnEnable() {
  if (setup_) Switch(visible_);
}

void OnVisible::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (setup_ && enabled()) Switch(visible);
}

void OnVisible::Switch(bool on) {
  if (!gameObject().GetComponentInParent<PlayerStats>()) {
    SetEnabled(false);
    return;
  }
  const auto* damage = gameObject().GetComponentInParent<damage::PlayerDamageHandler>();
  // Only switching on is refused; a ragdolled body that leaves view still has its scripts switched
  // off.
  if (on && damage && damage->Ragdolled()) return;
  for (const Handle<Component>& script : affectedScripts)
    if (Component* behaviour = script.Get()) behaviour->SetEnabled(on);
}

}  // namespace brimhold
