/*
 * Builds the attachment list one entry at a time, with helpers for the texts, the shop fields, the
 * sight sensitivity and the perks. The type is read before the sensitivity, because only a sight
 * may carry that field. A broken rule is reported through the reader and reading goes on, so one
 * pass can report several problems in an entry.
 */
#include "rules/attachment_reader.h"

#include <set>

#include "rules/entry_ids.h"

namespace brimhold {
namespace {

void ReadPerks(FieldReader& entry, std::vector<WeaponAttachmentData::Perk>& perks) {
  using PerkType = WeaponAttachmentData::PerkType;
  // Made anew for each attachment, so two attachments may share a perk type but one may not repeat
  // it.
  std::set<PerkType> seen;
  entry.EachObject("perks", false, [&](FieldReader& item) {
    WeaponAttachmentData::Perk perk;
    // The rules on the type run only when it was read; otherwise perk.Type holds nothing from the
    // file and a second, misleading error could follow.
    if (item.Required("type", perk.Type)) {
      if (perk.Type == PerkType::None)
        item.Error("type", "must not be None");
      else if (!seen.insert(perk.Type).second)
        item.Error("type", "appears twice in one attachment");
    }
    item.Required("value", perk.PerkValue, Between(0.01f, 10.0f));
    item.Finish();
    // A perk with an error is added too, so the list means something only when the reader has
    // reported none.
    perks.push_back(perk);
  });
}

void ReadTexts(FieldReader& entry, WeaponAttachmentData& data) {
  entry.Required("fullName", data.fullName, NotEmpty());
  entry.Required("nameTranslationKey", data.nameTranslationKey, NotEmpty());
  entry.Required("description", data.description, NotEmpty());
  entry.Required("descTranslationKey", data.descTranslationKey, NotEmpty());
}

void ReadShop(FieldReader& entry, WeaponAttachmentData& data) {
  entry.Optional("cost", data.Cost, CostRange);
  entry.Optional("showInStore", data.showInStore);
  entry.Optional("shopVisual", data.shopVisual, NotEmpty());
  entry.Optional("icon", data.icon, NotEmpty());
}

void ReadSightSensitivity(FieldReader& entry, WeaponAttachmentData& data, bool typeRead) {
  if (!entry.Optional("aimSensitivityMultiplier", data.AimSensitivityMultiplier, Above(0.0f, 10.0f))) return;
  // Without typeRead, a misspelt type would also bring a complaint about the sensitivity.
  if (typeRead && !data.IsSight()) entry.Error("aimSensitivityMultiplier", "only a Sight has one");
}

}  // namespace

std::vector<WeaponAttachmentData> ReadAttachments(FieldReader& file) {
  return ReadEntries<WeaponAttachmentData>(
      file, "attachments", [](FieldReader& entry, EntryIds& ids, WeaponAttachmentData& data) {
        ids.Read(entry, data.id);
        const bool typeRead = entry.Required("type", data.type);
        ReadTexts(entry, data);
        ReadShop(entry, data);
        entry.Optional("useMuzzleFlash", data.useMuzzleFlash);
        entry.Optional("instantiationObject", data.instantiationObject, NotEmpty());
        ReadSightSensitivity(entry, data, typeRead);
        ReadPerks(entry, data.perks);
      });
}

}  // namespace brimhold
