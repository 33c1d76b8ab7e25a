/*
 * Heals the local player through the repeating call that KitArea runs. The medical kits of one
 * client share a roster in its context, so they take turns.
 */
#include "equipment/med_kit.h"

#include "damage/damage_manager.h"
#include "damage/player_damage_handler.h"
#include "match/event_handler.h"
#include "platform/context/client_context.h"

namespace brimhold {
namespace {

// A separate type gives medical kits their own entry in the context, distinct from other kinds of
// kit.
struct MedKitRoster : KitRoster {};

KitRoster& Shared() { return ClientContext::Current().Get<MedKitRoster>(); }

}  // namespace

const std::vector<Handle<KitArea>>& MedKit::MedkitsInRange() { return Shared().inRange; }
KitArea* MedKit::CurrentHealer() { return Shared().current.Get(); }
void MedKit::CancelAllHealing() { CancelAll(Shared()); }
KitRoster& MedKit::Roster() const { return Shared(); }

// Full health makes the tick do nothing; the health never goes past its maximum.
void MedKit::Serve() {
  damage::PlayerDamageHandler* local = damage::PlayerDamageHandler::LocalPlayer();
  if (!local) {
    // With no player left to heal, this stops the repeating call that Serve itself runs from.
    CancelAllHealing();
    return;
  }
  if (!local->CanHeal()) return;
  if (DamageManager* manager = DamageManager::Instance()) manager->HealLocalPlayer(static_cast<float>(HealAmount));
  EventHandler::OnKitHealEvent(HealAmount);
}

}  // namespace brimhold
