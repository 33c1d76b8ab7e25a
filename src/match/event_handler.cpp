/*
 * Raises the match's events on the slots of whichever client context is current at the time of the
 * call. Most raise operations pass their arguments straight to one slot. Two do more: a spawn also
 * tells listeners whether the player is the local one, and drawing a weapon raises a stats update
 * after the draw.
 */
#include "match/event_handler.h"

#include "match/local_actor.h"
#include "platform/context/client_context.h"

namespace brimhold {

// Looked up on every call and not cached, because the current context can differ between calls.
EventHandler::Slots& EventHandler::Current() { return ClientContext::Current().Get<Slots>(); }

void EventHandler::EventFall(float amount) { OnFall().Raise(amount); }
void EventHandler::OnPickupAmmoEvent(int clips) { OnPickupAmmo().Raise(clips); }
void EventHandler::OnKitHealEvent(int amount) { OnKitHeal().Raise(amount); }
void EventHandler::OnTeamSwitchEvent(Team newTeam) { OnTeamSwitch().Raise(newTeam); }
void EventHandler::OnGameModeUpdateEvent(GameMode mode) { OnGameModeUpdate().Raise(mode); }

void EventHandler::OnKillEvent(const std::string& t_type, float t_amount) { OnKill().Raise(t_type, t_amount); }

void EventHandler::OnPlayerSpawnEvent(int playerID) {
  // The None test keeps a playerID equal to None from counting as local while there is no local
  // actor number. With local number 2, a spawn of 2 gives true and a spawn of 3 gives false.
  const int local = LocalActor::Number();
  OnPlayerSpawn().Raise(playerID, local != LocalActor::None && playerID == local);
}

void EventHandler::OnLocalPlayerDeathEvent(int killer) { OnLocalPlayerDeath().Raise(killer); }
void EventHandler::OnPhaseUpdateEvent(RoundState state) { OnPhaseUpdate().Raise(state); }
void EventHandler::OnSmallImpactEvent() { OnSmallImpact().Raise(); }

// Draw listeners run first, so a listener of both events sees the new weapon before its stats.
void EventHandler::OnWeaponDrawEvent(Weapon& gun) {
  OnWeaponDraw().Raise(gun);
  OnWeaponStatsUpdateEvent(gun);
}

void EventHandler::OnWeaponFireEvent(Weapon& gun, bool playAnimation) { OnWeaponFire().Raise(gun, playAnimation); }

void EventHandler::OnWeaponFireEndEvent(Weapon& gun) { OnWeaponFireEnd().Raise(gun); }
void EventHandler::OnWeaponStatsUpdateEvent(Weapon& weapon) { OnWeaponStatsUpdate().Raise(weapon); }

void EventHandler::OnWeaponAimToggleEvent(Weapon& weapon, bool aimed) { OnWeaponAimToggle().Raise(weapon, aimed); }

void EventHandler::OnClassChangedEvent(WeaponClass newClass) { OnClassChanged().Raise(newClass); }
void EventHandler::OnPauseToggleEvent(bool pause) { OnPauseToggle().Raise(pause); }
void EventHandler::ToggleRun(bool run) { OnRunToggle().Raise(run); }
void EventHandler::OnQueueActivationEvent() { OnQueueActivation().Raise(); }
void EventHandler::OnSpectatingEndEvent() { OnSpectatingEnd().Raise(); }
void EventHandler::OnLoadBeginEvent() { OnLoadBegin().Raise(); }
void EventHandler::OnPlayerDeathEvent(int playerID) { OnPlayerDeath().Raise(playerID); }

void EventHandler::OnPlayerDamageEvent(int victim, int attacker, int weapon, float damage) {
  OnPlayerDamage().Raise(victim, attacker, weapon, damage);
}

// The member is passed by reference; a listener that needs it after the call should copy what it
// uses.
void EventHandler::OnPlayerDisconnectEvent(const RoomMember& player) { OnPlayerDisconnect().Raise(player); }

}  // namespace brimhold
