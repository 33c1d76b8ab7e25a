/*
 * Builds one ammunition type per object of the list and keeps it only if reading it added no
 * error.
 */
#include "content/ammunition_reader.h"

#include "content/entry_ids.h"

namespace brimhold {

std::vector<AmmunitionData> ReadAmmunition(FieldReader& file) {
  std::vector<AmmunitionData> types;
  EntryIds ids("ammunition");
  file.EachObject("ammunition", true, [&](FieldReader& entry) {
    // Errors from earlier entries are already in this count, so they do not reject this one.
    const std::size_t errorsBefore = entry.Errors().Count();
    AmmunitionData ammo;
    ids.Read(entry, ammo.ID);
    entry.Required("name", ammo.Name, NotEmpty());
    entry.Required("damageMultiplier", ammo.DamageMultiplier, Above(0.0f));
    entry.Required("maxPenetration", ammo.MaxPenetration, AtLeast(0.0f));
    entry.Optional("cost", ammo.Cost, AtLeast(0));
    entry.Optional("visual", ammo.visual, NotEmpty());
    // Runs before the comparison so that an unknown field also drops the entry.
    entry.Finish();
    if (entry.Errors().Count() == errorsBefore) types.push_back(std::move(ammo));
  });
  return types;
}

}  // namespace brimhold
