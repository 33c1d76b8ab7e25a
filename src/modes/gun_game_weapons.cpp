/*
 * Shuffles a ladder's weapon ids for publishing and turns a kill count into a weapon through the
 * order held in the room properties. The lookup takes only the length of the local `weapons`, not
 * its order.
 */
#include "modes/gun_game_weapons.h"

#include <algorithm>
#include <utility>

#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/weapon_catalogue.h"
#include "platform/log/log.h"
#include "platform/math/random.h"

namespace brimhold {

std::vector<int> GunGameWeapons::GetIDList() {
  if (shuffle)
    for (std::size_t i = weapons.size(); i-- > 1;) {
      // Runs from the last slot down to slot 1: for three weapons i is 2, then 1.
      const auto j = static_cast<std::size_t>(RandomSource::Current().Range(0, static_cast<int>(i) + 1));
      std::swap(weapons[i], weapons[j]);
    }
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
  // On equal lengths kills is used unclamped, so callers must pass 0 to WinningKills() - 1, as
  // GetWeapon does.
  if (static_cast<int>(ids->size()) != WinningKills()) {
    LogWarning("Probably wrong gun list");
    // With 3 ids published for a ladder of 5, kills 4 becomes index 2.
    kills = std::clamp(kills, 0, static_cast<int>(ids->size()) - 1);
  }
  return (*ids)[static_cast<std::size_t>(kills)];
}

}  // namespace brimhold
