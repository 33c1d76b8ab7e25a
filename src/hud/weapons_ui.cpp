/*
 * Turns weapon, pickup and heal events into HUD output while the component is enabled. Weapon data
 * passes through AmmoStatsOf for text and colour and then to FPCanvas; without a canvas the output
 * is simply dropped.
 */
#include "hud/weapons_ui.h"

#include "equipment/player_weapon_handler.h"
#include "hud/fp_canvas.h"
#include "match/event_handler.h"
#include "weapons/weapon.h"

namespace brimhold {

// The low colour needs a ratio strictly under 0.2: 5 rounds of 30 give about 0.17 and show low,
// while 6 of 30 give 0.2 and show normal. A magazine size of zero yields ratio 0 instead of a
// division by zero, and so the low colour.
AmmoStats AmmoStatsOf(bool knife, int roundsLeft, int roundsPerMagazine, int spareRounds) {
  const float ratio = roundsPerMagazine > 0 ? static_cast<float>(roundsLeft) / roundsPerMagazine : 0.0f;
  AmmoStats stats{{}, ratio, ratio < 0.2f ? WeaponsUI::AmmoLow : WeaponsUI::AmmoNormal};
  stats.text = knife ? "-- / <size=10>--</size>"
                     : std::to_string(roundsLeft) + "/<size=15>" + std::to_string(spareRounds) + "</size>";
  return stats;
}

void WeaponsUI::OnEnable() {
  statsListener_ = EventHandler::OnWeaponStatsUpdate().Add([this](Weapon& weapon) {
    if (!currentGun_) currentGun_ = &weapon;
    Show(weapon);
  });
  ammoListener_ = EventHandler::OnPickupAmmo().Add([this](int magazines) {
    Weapon* gun = CurrentGun();
    // A knife takes no magazines, so a pickup then gives neither a message nor a new read-out.
    if (!gun || gun->Knife()) return;
    if (FPCanvas* hud = FPCanvas::Instance())
      hud->AddNotification("+<size=20><color=orange>" + std::to_string(magazines) + "</color></size> " + AmmoMessage);
    Show(*gun);
  });
  healListener_ = EventHandler::OnKitHeal().Add([](int amount) {
    if (FPCanvas* hud = FPCanvas::Instance())
      hud->AddNotification("+<size=20><color=orange>" + std::to_string(amount) + "</color></size> " + HealthMessage);
  });
}

void WeaponsUI::OnDisable() {
  // The weapon and ammo listeners capture this, so they must not stay subscribed after the
  // component is disabled.
  statsListener_.Reset();
  ammoListener_.Reset();
  healListener_.Reset();
}

// Falls back to the equipped weapon while no weapon is remembered or the remembered handle reads
// null; the result can still be null.
Weapon* WeaponsUI::CurrentGun() {
  if (Weapon* gun = currentGun_.Get()) return gun;
  PlayerWeaponHandler* handler = PlayerWeaponHandler::Instance();
  return handler ? handler->EquippedWeapon() : nullptr;
}

void WeaponsUI::Show(Weapon& weapon) {
  const AmmoStats stats = AmmoStatsOf(weapon.Knife(), weapon.AmmoLeft(), weapon.BulletsPerClip(), weapon.UnusedAmmo());
  if (FPCanvas* hud = FPCanvas::Instance()) hud->SetAmmoText(stats.text, stats.color);
}

}  // namespace brimhold
