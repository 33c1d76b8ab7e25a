/*
 * Cross-checks the ids that tie the catalogue together: the inventory lists against weapons and
 * attachments, and each weapon's slots, slot defaults and built-in attachments against the
 * attachments. An error goes to the reader passed in for the file being checked, and checking
 * continues after it, so one run can show many. The catalogue is only read, and it must be filled
 * before either check runs, since an entry not yet there would be reported as an unknown id.
 */
#include "rules/catalogue_checks.h"

#include <algorithm>
#include <set>
#include <string>

#include "rules/inventory_lists_reader.h"

namespace brimhold {
namespace {

// A linear search that returns the first match, or null for none. The pointer leads into the
// vector itself, so it holds only while that vector is unchanged.
template <class Item, class GetId> const Item* FindEntry(const std::vector<Item>& items, int id, GetId getId) {
  auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return getId(item) == id; });
  return found == items.end() ? nullptr : &*found;
}

const WeaponData* FindWeapon(const Catalogue& catalogue, int id) {
  return FindEntry(catalogue.weapons, id, [](const WeaponData& data) { return data.ID(); });
}

const WeaponAttachmentData* FindAttachment(const Catalogue& catalogue, int id) {
  return FindEntry(catalogue.attachments, id, [](const WeaponAttachmentData& data) { return data.ID(); });
}

// Indexed("a.options", 2) gives "a.options[2]".
std::string Indexed(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

std::string NamesNo(const char* what, int id) {
  return "names no " + std::string(what) + " (id " + std::to_string(id) + ")";
}

void CheckWeaponList(const Catalogue& catalogue, const InventoryListKey& member, JsonReader& errors) {
  // The member pointer, not the key text, tells the knife list from the others.
  const bool knifeList = member.list == &InventoryLists::Knives;
  const std::vector<int>& ids = catalogue.lists.*member.list;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const WeaponData* weapon = FindWeapon(catalogue, ids[i]);
    const std::string where = Indexed(member.key, i);
    // The null test comes first because the next branch reads the weapon. That branch fires when
    // exactly one side is true: a knife in an ordinary list gives false != true and "is a knife",
    // while a rifle in Knives gives "is not a knife".
    if (!weapon)
      errors.AddError(where, NamesNo("weapon", ids[i]));
    else if (knifeList != (weapon->Weapon().Type == WeaponType::Knife))
      errors.AddError(where, "weapon " + std::to_string(ids[i]) + (knifeList ? " is not a knife" : " is a knife"));
  }
}

// Attachments every player owns without buying: the default ones and those not sold.
bool OwnedFromStart(const Catalogue& catalogue, const WeaponAttachmentData& attachment) {
  const std::vector<int>& defaults = catalogue.lists.DefaultAttachments;
  // The empty query stands for a player who has bought nothing, so a purchase can't make an
  // attachment count as owned here.
  return std::find(defaults.begin(), defaults.end(), attachment.ID()) != defaults.end() || attachment.IsUnlocked({});
}

void CheckSlotOptions(const Catalogue& catalogue, const AttachmentTypeIds& slot, const std::string& path,
                      JsonReader& errors) {
  // Covers one slot only; the same id in another slot is not a repeat.
  std::set<int> seen;
  for (std::size_t j = 0; j < slot.Options.size(); ++j) {
    const int id = slot.Options[j];
    const std::string where = Indexed(path + ".options", j);
    const WeaponAttachmentData* attachment = FindAttachment(catalogue, id);
    // The insert runs for every id, known or not, and an id gets one error at most. With options
    // 4, 4 and no attachment 4, the first is reported as unknown and the second as appearing
    // twice.
    if (!seen.insert(id).second)
      errors.AddError(where, "id " + std::to_string(id) + " appears twice");
    else if (!attachment)
      errors.AddError(where, NamesNo("attachment", id));
    else if (attachment->AttType() != slot.Type)
      errors.AddError(where, "attachment " + std::to_string(id) + " is a " +
                                 std::string(ToString(attachment->AttType())) + ", not a " +
                                 std::string(ToString(slot.Type)));
  }
}

void CheckSlotDefault(const Catalogue& catalogue, const AttachmentTypeIds& slot, const std::string& path,
                      JsonReader& errors) {
  // A slot may go without a default.
  if (!slot.Default) return;
  const std::string where = path + ".default";
  const int id = *slot.Default;
  const WeaponAttachmentData* attachment = FindAttachment(catalogue, id);
  // A default that is among the options but names no attachment passes silently here, because
  // CheckSlotOptions has already reported that id.
  if (std::find(slot.Options.begin(), slot.Options.end(), id) == slot.Options.end())
    errors.AddError(where, "attachment " + std::to_string(id) + " is not among the options");
  else if (attachment && !OwnedFromStart(catalogue, *attachment))
    errors.AddError(
        where, "attachment " + std::to_string(id) + " must be owned from the start (a default attachment or not sold)");
}

void CheckBuiltIn(const Catalogue& catalogue, const WeaponTemplateData& weapon, const std::string& path,
                  JsonReader& errors) {
  for (std::size_t j = 0; j < weapon.ExistingAttachments.size(); ++j) {
    const int id = weapon.ExistingAttachments[j];
    // Built-in ids don't say which slot they belong to, so the options of every slot are searched.
    const bool offered =
        std::any_of(weapon.AllAttachments.begin(), weapon.AllAttachments.end(), [id](const AttachmentTypeIds& slot) {
          return std::find(slot.Options.begin(), slot.Options.end(), id) != slot.Options.end();
        });
    const std::string where = Indexed(path + ".builtInAttachments", j);
    // An unknown id is reported only as unknown, even when no slot offers it either.
    if (!FindAttachment(catalogue, id))
      errors.AddError(where, NamesNo("attachment", id));
    else if (!offered)
      errors.AddError(where, "attachment " + std::to_string(id) + " is not among the slot options");
  }
}

}  // namespace

void CheckInventoryLists(const Catalogue& catalogue, JsonReader& inventoryFile) {
  for (const InventoryListKey& member : InventoryListKeys) {
    // DefaultAttachments is the one list handled as attachment ids. A list newly added to
    // InventoryListKeys is checked as weapon ids unless it gets its own case here.
    if (member.list != &InventoryLists::DefaultAttachments) {
      CheckWeaponList(catalogue, member, inventoryFile);
      continue;
    }
    const std::vector<int>& ids = catalogue.lists.DefaultAttachments;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (!FindAttachment(catalogue, ids[i]))
        inventoryFile.AddError(Indexed(member.key, i), NamesNo("attachment", ids[i]));
    }
  }
}

void CheckWeaponAttachments(const Catalogue& catalogue, JsonReader& weaponsFile) {
  for (const WeaponData& data : catalogue.weapons) {
    const WeaponTemplateData& weapon = data.Weapon();
    // Weapons are named by id, not by position, so the author can find the entry by searching: the
    // first option in the second slot of weapon 12 is
    // weapons[id=12].attachmentSlots[1].options[0].
    const std::string path = "weapons[id=" + std::to_string(weapon.WeaponID) + "]";
    for (std::size_t i = 0; i < weapon.AllAttachments.size(); ++i) {
      const std::string slotPath = Indexed(path + ".attachmentSlots", i);
      CheckSlotOptions(catalogue, weapon.AllAttachments[i], slotPath, weaponsFile);
      CheckSlotDefault(catalogue, weapon.AllAttachments[i], slotPath, weaponsFile);
    }
    CheckBuiltIn(catalogue, weapon, path, weaponsFile);
  }
}

}  // namespace brimhold
