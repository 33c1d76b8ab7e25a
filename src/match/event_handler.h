#pragma once

#include <functional>
#include <string>

#include "match/game_mode.h"
#include "match/round_state.h"
#include "match/team.h"
#include "platform/engine/event_slot.h"

namespace brimhold {

// Forward declarations are enough because the signatures below take both types by reference only.
// Code that uses their members in a listener has to include their headers itself.
class Weapon;
class RoomMember;
// The deploy class is the equipment's; the bus only passes it on.
enum class WeaponClass : int;

// The in-process event bus: parts of a match react to each other without holding
// references. Every slot belongs to the current client context; the accessors and raise
// operations below reach the slot of ClientContext::Current(). Raising an event nobody
// listens to does nothing.
class EventHandler {
public:
  using FallEvent = std::function<void(float amount)>;
  using NewKill = std::function<void(const std::string& type, float amount)>;
  using PlayerInstantiation = std::function<void(int playerID, bool isLocal)>;
  using LocalPlayerDeath = std::function<void(int killer)>;
  using PhaseUpdate = std::function<void(RoundState state)>;
  using SmallImpact = std::function<void()>;
  using DrawWeapon = std::function<void(Weapon& weapon)>;
  using WeaponFire = std::function<void(Weapon& weapon, bool playAnimation)>;
  using WeaponFireEnd = std::function<void(Weapon& weapon)>;
  using WeaponStatsUpdate = std::function<void(Weapon& weapon)>;
  using WeaponAim = std::function<void(Weapon& weapon, bool aimed)>;
  using ClassChanged = std::function<void(WeaponClass newClass)>;
  using PauseToggle = std::function<void(bool paused)>;
  using QueueActivation = std::function<void()>;
  using LoadBegin = std::function<void()>;
  using PlayerDeath = std::function<void(int playerID)>;
  // A hit this client applied: the victim's and the attacker's actor numbers, the weapon id
  // (-1 for none) and the damage.
  using PlayerDamage = std::function<void(int victim, int attacker, int weapon, float damage)>;
  using PlayerDisconnect = std::function<void(const RoomMember& player)>;

  // The slots of one client context, in declaration order.
  struct Slots {
    EventSlot<FallEvent> OnFall;
    EventSlot<std::function<void(int)>> OnPickupAmmo;
    EventSlot<std::function<void(int)>> OnKitHeal;
    EventSlot<std::function<void(Team)>> OnTeamSwitch;
    EventSlot<std::function<void(GameMode)>> OnGameModeUpdate;
    EventSlot<NewKill> OnKill;
    EventSlot<PlayerInstantiation> OnPlayerSpawn;
    EventSlot<LocalPlayerDeath> OnLocalPlayerDeath;
    EventSlot<PhaseUpdate> OnPhaseUpdate;
    EventSlot<SmallImpact> OnSmallImpact;
    EventSlot<DrawWeapon> OnWeaponDraw;
    EventSlot<WeaponFire> OnWeaponFire;
    EventSlot<WeaponFireEnd> OnWeaponFireEnd;
    EventSlot<WeaponStatsUpdate> OnWeaponStatsUpdate;
    EventSlot<WeaponAim> OnWeaponAimToggle;
    EventSlot<ClassChanged> OnClassChanged;
    EventSlot<PauseToggle> OnPauseToggle;
    EventSlot<std::function<void(bool)>> OnRunToggle;
    EventSlot<QueueActivation> OnQueueActivation;
    EventSlot<std::function<void()>> OnSpectatingEnd;
    EventSlot<LoadBegin> OnLoadBegin;
    EventSlot<PlayerDeath> OnPlayerDeath;
    EventSlot<PlayerDamage> OnPlayerDamage;
    EventSlot<PlayerDisconnect> OnPlayerDisconnect;
  };

  // No instance can exist; per-client state belongs in Slots, where the context keeps it apart
  // from that of other clients.
  EventHandler() = delete;

  // The slots of the current client context, for adding and removing listeners.
  static Slots& Current();

  static auto& OnFall() { return Current().OnFall; }
  static auto& OnPickupAmmo() { return Current().OnPickupAmmo; }
  static auto& OnKitHeal() { return Current().OnKitHeal; }
  static auto& OnTeamSwitch() { return Current().OnTeamSwitch; }
  static auto& OnGameModeUpdate() { return Current().OnGameModeUpdate; }
  static auto& OnKill() { return Current().OnKill; }
  static auto& OnPlayerSpawn() { return Current().OnPlayerSpawn; }
  static auto& OnLocalPlayerDeath() { return Current().OnLocalPlayerDeath; }
  static auto& OnPhaseUpdate() { return Current().OnPhaseUpdate; }
  static auto& OnSmallImpact() { return Current().OnSmallImpact; }
  static auto& OnWeaponDraw() { return Current().OnWeaponDraw; }
  static auto& OnWeaponFire() { return Current().OnWeaponFire; }
  static auto& OnWeaponFireEnd() { return Current().OnWeaponFireEnd; }
  static auto& OnWeaponStatsUpdate() { return Current().OnWeaponStatsUpdate; }
  static auto& OnWeaponAimToggle() { return Current().OnWeaponAimToggle; }
  static auto& OnClassChanged() { return Current().OnClassChanged; }
  static auto& OnPauseToggle() { return Current().OnPauseToggle; }
  static auto& OnRunToggle() { return Current().OnRunToggle; }
  static auto& OnQueueActivation() { return Current().OnQueueActivation; }
  static auto& OnSpectatingEnd() { return Current().OnSpectatingEnd; }
  static auto& OnLoadBegin() { return Current().OnLoadBegin; }
  static auto& OnPlayerDeath() { return Current().OnPlayerDeath; }
  static auto& OnPlayerDamage() { return Current().OnPlayerDamage; }
  static auto& OnPlayerDisconnect() { return Current().OnPlayerDisconnect; }

  static void EventFall(float amount);
  static void OnPickupAmmoEvent(int clips);
  static void OnKitHealEvent(int amount);
  static void OnTeamSwitchEvent(Team newTeam);
  static void OnGameModeUpdateEvent(GameMode mode);
  static void OnKillEvent(const std::string& t_type, float t_amount);
  // Listeners learn whether playerID is the local player's actor number.
  static void OnPlayerSpawnEvent(int playerID);
  static void OnLocalPlayerDeathEvent(int killer);
  static void OnPhaseUpdateEvent(RoundState state);
  static void OnSmallImpactEvent();
  // Always followed by OnWeaponStatsUpdateEvent with the same weapon.
  static void OnWeaponDrawEvent(Weapon& gun);
  static void OnWeaponFireEvent(Weapon& gun, bool playAnimation);
  static void OnWeaponFireEndEvent(Weapon& gun);
  static void OnWeaponStatsUpdateEvent(Weapon& weapon);
  static void OnWeaponAimToggleEvent(Weapon& weapon, bool aimed);
  static void OnClassChangedEvent(WeaponClass newClass);
  static void OnPauseToggleEvent(bool pause);
  static void ToggleRun(bool run);
  static void OnQueueActivationEvent();
  static void OnSpectatingEndEvent();
  static void OnLoadBeginEvent();
  static void OnPlayerDeathEvent(int playerID);
  static void OnPlayerDamageEvent(int victim, int attacker, int weapon, float damage);
  static void OnPlayerDisconnectEvent(const RoomMember& player);
};

}  // namespace brimhold
