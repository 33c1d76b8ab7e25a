/*
 * Turns each entry of the list into an AmmunitionData, with the bounds of a field stated beside
 * its read.
 */
#include "rules/ammunition_reader.h"

#include "rules/entry_ids.h"

namespace brimhold {

std::vector<AmmunitionData> ReadAmmunition(FieldReader& file) {
  return ReadEntries<AmmunitionData>(file, "ammunition", [](FieldReader& entry, EntryIds& ids, AmmunitionData& ammo) {
    ids.Read(entry, ammo.ID);
    entry.Required("name", ammo.Name, NotEmpty());
    entry.Required("damageMultiplier", ammo.DamageMultiplier, Above(0.0f, 10.0f));
    entry.Required("maxPenetration", ammo.MaxPenetration, Between(0.0f, 10.0f));
    entry.Optional("cost", ammo.Cost, CostRange);
    // An empty visual means not sold, so a file says that by leaving the field out, not by giving
    // an empty text.
    entry.Optional("visual", ammo.visual, NotEmpty());
  });
}

}  // namespace brimhold
