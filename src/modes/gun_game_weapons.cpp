/*
 * Turns a kill count into a weapon using the order published in the room, not the local list,
 * because shuffling changes only the publishing client's copy.
 */
#include "modes/gun_game_weapons.h"

#include <algorithm>

#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/weapon_catalogue.h"
#include "platform/log/log.h"
#include "util/shuffle.h"

namespace brimhold {

std::vector<int> GunGameWeapons::GetIDList() {
  if (shuffle) utility::Shuffle(weapons);
  return weapons;
}

Weapon* GunGameWeapons::GetWeapon(int kills) const {
  if (kills < 0) {
    LogError("Kills under 0");
    return nullptr;
  }
  if (kills >= WinningKills()) return nullptr;
  return IWeaponCatalogue::Current().GetWeaponByID(GetCurrentWeapon(kills));
}

int GunGameWeapons::GetCurrentWeapon(int kills) const {
  const Value published = RoomExtensions::GetProperty(PropertyKeys::GunGameGunsKey, Value());
  const auto* ids = published.As<std::vector<std::int32_t>>();
  if (!ids || ids->empty()) {
    LogWarning("Couldn't retrieve weapons");
    return 0;
  }
  // A different length means the list does not match this ladder. The step is then clamped to stay
  // inside it: 7 kills with 5 published ids reads index 4.
  if (static_cast<int>(ids->size()) != WinningKills()) {
    LogWarning("Probably wrong gun list");
    kills = std::clamp(kills, 0, static_cast<int>(ids->size()) - 1);
  }
  return (*ids)[static_cast<std::size_t>(kills)];
}

}  // namespace brimhold
