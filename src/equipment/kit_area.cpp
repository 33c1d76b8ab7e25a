/*
 * Lets several kits of one kind take turns serving the local player through a roster supplied by
 * the subclass. Entering a trigger lists the kit and starts it if none is serving; leaving it, or
 * disabling the kit, unlists it and passes service to the first active kit left.
 */
#include "equipment/kit_area.h"

#include <algorithm>

#include "match/event_handler.h"
#include "match/player_stats.h"
#include "platform/engine/game_object.h"

namespace brimhold {

KitArea::KitArea(std::string callName) : callName_(std::move(callName)) {
  // The parameter has been moved from, so the member supplies the name. Serve is pure virtual here
  // and runs later, through the call.
  RegisterInvokable(callName_, [this] { Serve(); });
}

bool KitArea::InRange() const {
  const auto& list = Roster().inRange;
  return std::any_of(list.begin(), list.end(), [this](const Handle<KitArea>& kit) { return kit.Get() == this; });
}

bool KitArea::Serving() const { return Roster().current.Get() == this; }

void KitArea::OnEnable() {
  // Each enabled kit clears itself on death. There is no hand-over here, since that would start
  // another kit for a dead player.
  deathListener_ = EventHandler::OnLocalPlayerDeath().Add([this](int) {
    CancelInvoke(callName_);
    Remove(Roster(), *this);
    if (Serving()) Roster().current = nullptr;
  });
}

// A kit taken away leaves as the player would: the next kit in range takes over.
void KitArea::OnDisable() {
  deathListener_.Reset();
  Leave();
}

void KitArea::OnTriggerEnter(GameObject& other) {
  if (other.CompareTag(PlayerStats::LocalTag)) {
    Add(Roster(), *this);
    if (!Roster().current) StartServing();
  }
}

void KitArea::OnTriggerExit(GameObject& other) {
  if (other.CompareTag(PlayerStats::LocalTag)) Leave();
}

void KitArea::Leave() {
  KitRoster& roster = Roster();
  // Unlisting comes first, or HandOver could pick this same kit again. Stopping precedes the
  // hand-over because HandOver does nothing while a current kit is set.
  Remove(roster, *this);
  if (roster.current.Get() == this) StopServing(roster);
  HandOver(roster);
}

void KitArea::Add(KitRoster& roster, KitArea& kit) {
  if (!kit.InRange()) roster.inRange.emplace_back(&kit);
}

void KitArea::Remove(KitRoster& roster, KitArea& kit) {
  std::erase_if(roster.inRange, [&](const Handle<KitArea>& listed) { return !listed || listed.Get() == &kit; });
}

void KitArea::StartServing() {
  if (!isActiveAndEnabled()) return;
  Roster().current = this;
  // A MedKit with HealInterval 1 first serves after one second, then once a second.
  InvokeRepeating(callName_, FirstDelay(), Interval());
}

void KitArea::StopServing(KitRoster& roster) {
  // The call to cancel belongs to the serving kit, under that kit's own name.
  if (KitArea* serving = roster.current.Get()) serving->CancelInvoke(serving->callName_);
  roster.current = nullptr;
}

// The kits stay listed, so a later Leave can still hand service to one of them.
void KitArea::CancelAll(KitRoster& roster) {
  for (const Handle<KitArea>& kit : roster.inRange)
    if (kit) kit->CancelInvoke(kit->callName_);
  StopServing(roster);
}

void KitArea::HandOver(KitRoster& roster) {
  if (roster.current) return;
  for (const Handle<KitArea>& kit : roster.inRange)
    if (kit && kit->isActiveAndEnabled()) {
      kit->StartServing();
      return;
    }
}

}  // namespace brimhold
