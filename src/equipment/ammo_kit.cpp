/*
 * Gives ammo kits their shared roster, one per client context, and their way of serving: raise the
 * pickup event and play a sound at the kit.
 */
#include "equipment/ammo_kit.h"

#include "match/event_handler.h"
#include "match/player_stats.h"
#include "platform/audio/audio_source.h"
#include "platform/context/client_context.h"
#include "platform/engine/game_object.h"

namespace brimhold {
namespace {

// A type of its own keeps this roster apart from other kits' rosters, as the context is asked by
// type.
struct AmmoKitRoster : KitRoster {};

KitRoster& Shared() { return ClientContext::Current().Get<AmmoKitRoster>(); }

}  // namespace

const std::vector<Handle<KitArea>>& AmmoKit::Suppliers() { return Shared().inRange; }
KitArea* AmmoKit::CurrentSupplier() { return Shared().current.Get(); }
void AmmoKit::CancelAllSupplies() { CancelAll(Shared()); }
KitRoster& AmmoKit::Roster() const { return Shared(); }

void AmmoKit::Serve() {
  const PlayerStats* local = PlayerStats::LocalPlayer();
  if (!local) {
    CancelAllSupplies();
    return;
  }
  // At 399 a supply still goes out; at 400 this turn is skipped.
  if (local->SpareAmmo >= MaxAmmo) return;
  EventHandler::OnPickupAmmoEvent(AmountPerSupply);
  if (!AmmoSound.empty()) PlayClipAtPoint({AmmoSound}, transform().position(), 1);
}

}  // namespace brimhold
