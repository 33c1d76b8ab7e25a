/*
 * Reads the gun-game ladders and later checks their weapon ids against the loaded weapons. The two
 * steps are separate because the check needs the weapons from another file.
 */
#include "rules/gun_game_ladder_reader.h"

#include <algorithm>
#include <string>

#include "rules/catalogue.h"
#include "rules/entry_ids.h"

namespace brimhold {

std::vector<GunGameLadderData> ReadGunGameLadders(FieldReader& file) {
  return ReadEntries<GunGameLadderData>(
      file, "ladders", [](FieldReader& entry, EntryIds& ids, GunGameLadderData& ladder) {
        // Read first so that later errors in the entry carry its id in their path.
        ids.Read(entry, ladder.id);
        entry.Optional("shuffle", ladder.shuffle);
        // The emptiness test applies only to a list that was read; the error it adds makes
        // ReadEntries drop the ladder.
        if (entry.Required("weapons", ladder.weapons, IdRange) && ladder.weapons.empty())
          entry.Error("weapons", "must name at least one weapon");
      });
}

void CheckGunGameLadders(const Catalogue& catalogue, JsonReader& laddersFile) {
  const std::string ladders = "ladders";
  // Entries that were refused while reading are reported already; an empty list is not.
  if (catalogue.ladders.empty() && laddersFile.Ok()) laddersFile.AddError(ladders, "must hold at least one ladder");
  for (const GunGameLadderData& ladder : catalogue.ladders) {
    // Rebuilds the path by hand, as the entry's reader is gone by now: the second weapon of ladder
    // 3 is "ladders[id=3].weapons[1]".
    const std::string path = ladders + "[id=" + std::to_string(ladder.id) + "].weapons";
    for (std::size_t i = 0; i < ladder.weapons.size(); ++i) {
      const int id = ladder.weapons[i];
      const bool known = std::any_of(catalogue.weapons.begin(), catalogue.weapons.end(),
                                     [id](const WeaponData& weapon) { return weapon.ID() == id; });
      if (!known)
        laddersFile.AddError(path + "[" + std::to_string(i) + "]", "names no weapon (id " + std::to_string(id) + ")");
    }
  }
}

}  // namespace brimhold
