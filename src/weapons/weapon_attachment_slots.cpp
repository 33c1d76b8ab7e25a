/*
 * Decides which attachment goes into each slot of a weapon and builds loadouts from the result. An
 * entry of AllAttachments holds one attachment type with its options and default, filled through
 * AddSupportedAttachment. Choices are saved in the preference store and read back from it, and the
 * loadout functions turn existing, saved or random choices into the ids that SetupAttachments
 * fits.
 */
#include <algorithm>
#include <string>

#include "match/weapon_catalogue.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/prefs/pref_store.h"
#include "weapons/catalogue_queries.h"
#include "weapons/weapon.h"

namespace brimhold {
namespace {

using Options = std::vector<const WeaponAttachmentData*>;

const WeaponAttachmentData* FindOption(const Options& options, int id) {
  auto found =
      std::find_if(options.begin(), options.end(), [id](const WeaponAttachmentData* o) { return o && o->ID() == id; });
  return found == options.end() ? nullptr : *found;
}

int AmmoIdOf(const AmmunitionData* ammo) { return ammo ? ammo->ID : IWeaponCatalogue::Current().DefaultAmmunitionID(); }

}  // namespace

std::string Weapon::AttachmentTypeData::GetSaveKey(const Weapon& weapon) const {
  // Weapon 12 and a type named Sight give "w12Sight". Saved choices are found only by this exact
  // text, so changing its format or a type's name loses them.
  std::string key = "w";
  key += std::to_string(weapon.WeaponID());
  key += ToString(Type);
  return key;
}

const WeaponAttachmentData* Weapon::AttachmentTypeData::GetSaved(const Weapon& weapon) const {
  // With nothing saved the default's id is looked up, or -1 if there is no default.
  const int id = PrefStore::Current().GetInt(GetSaveKey(weapon), Default ? Default->ID() : -1);
  // An attachment nobody can buy (not sold) counts as owned, as it does when it is saved.
  const BoughtItemQuery bought = CurrentBoughtItemQuery();
  const WeaponAttachmentData* option = FindOption(Options, id);
  // A saved choice that has left the options or is no longer owned gives way to the default, which
  // may be null.
  const WeaponAttachmentData* choice = option && option->IsUnlocked(bought) ? option : Default;
  // A locked default is reported but still returned, so the slot isn't left empty.
  if (Default && !Default->IsUnlocked(bought))
    LogWarning("Default attachment " + Default->TranslatedFullName(CurrentTranslationLookup()) +
               " isn't unlocked. Weapon: " + weapon.WeaponName() + "!");
  return choice;
}

const WeaponAttachmentData* Weapon::AttachmentTypeData::GetRandom() const {
  // Ownership isn't checked here, unlike in GetSaved, so a random loadout can contain attachments
  // the player hasn't bought.
  if (Options.empty()) return Default;
  return Options[RandomSource::Current().Range(0, static_cast<int>(Options.size()))];
}

bool Weapon::AttachmentTypeData::Save(const Weapon& weapon, const WeaponAttachmentData* data) const {
  if (!data) {
    LogError("Null attachment: " + std::string(ToString(Type)));
    return false;
  }
  if (!data->IsUnlocked(CurrentBoughtItemQuery())) return false;
  // Only an id among the options is stored, since GetSaved would ignore another one.
  if (!FindOption(Options, data->ID())) {
    LogError("Couldn't find attachment " + std::to_string(data->ID()) + ", " + std::string(ToString(Type)));
    return false;
  }
  return PrefStore::Current().SetInt(GetSaveKey(weapon), data->ID());
}

// The pointer leads into AllAttachments, so adding a slot may invalidate it.
Weapon::AttachmentTypeData* Weapon::FindTypeData(AttachmentType type) {
  for (AttachmentTypeData& slot : AllAttachments)
    if (slot.Type == type) return &slot;
  return nullptr;
}

const Weapon::AttachmentTypeData* Weapon::GetTypeData(AttachmentType type) const {
  // The cast lets both versions share one search, which changes nothing, and the result is const
  // again on return.
  return const_cast<Weapon*>(this)->FindTypeData(type);
}

void Weapon::AddSupportedAttachment(const WeaponAttachmentData* data, bool addDefault) {
  if (!data) return;
  AttachmentTypeData* slot = FindTypeData(data->AttType());
  if (!slot) {
    AllAttachments.push_back({data->AttType(), {}, nullptr});
    // The slot is fetched after the insertion, because growing the list can move its entries.
    slot = &AllAttachments.back();
  }
  if (!FindOption(slot->Options, data->ID())) slot->Options.push_back(data);
  // The first default stays: later calls add options but don't replace it.
  if (addDefault && !slot->Default) slot->Default = data;
}

std::vector<AttachmentType> Weapon::GetSupportedTypes() const {
  std::vector<AttachmentType> types;
  for (const AttachmentTypeData& slot : AllAttachments) types.push_back(slot.Type);
  return types;
}

// Hands out the weapon's own option list with the default moved to the front. The list is changed
// in place, so a repeated call finds the default first and returns at once.
const Options* Weapon::GetWeaponAttachmentOptions(AttachmentType type) {
  AttachmentTypeData* slot = FindTypeData(type);
  if (!slot) return nullptr;
  Options& options = slot->Options;
  if (!slot->Default || (!options.empty() && options.front() == slot->Default)) return &options;
  auto found = std::find(options.begin(), options.end(), slot->Default);
  if (found == options.end()) {
    LogError("Default attachment not in attachment options! Weapon: " + WeaponName());
    return &options;
  }
  // This swaps two entries and doesn't shift the rest: A, B, C with default C becomes C, B, A.
  std::iter_swap(options.begin(), found);
  return &options;
}

bool Weapon::SaveAttachment(const WeaponAttachmentData* data) const {
  if (!data) {
    LogError("Data null");
    return false;
  }
  const AttachmentTypeData* slot = GetTypeData(data->AttType());
  if (!slot) {
    LogError("Couldn't find attachmentTypeData for type " + std::string(ToString(data->AttType())));
    return false;
  }
  return slot->Save(*this, data);
}

std::vector<int> Weapon::GetExistingAttachmentIDs() const {
  std::vector<int> ids;
  for (const Handle<WeaponAttachment>& model : ExistingAttachments)
    if (model && model->Data) ids.push_back(model->Data->ID());
  return ids;
}

std::vector<int> Weapon::GetRandomAttachmentIDs() const {
  std::vector<int> ids;
  for (const AttachmentTypeData& slot : AllAttachments)
    if (const WeaponAttachmentData* choice = slot.GetRandom()) ids.push_back(choice->ID());
  return ids;
}

std::vector<const WeaponAttachmentData*> Weapon::GetSavedAttachments() const {
  std::vector<const WeaponAttachmentData*> saved;
  // Each slot adds one entry in slot order, null if it has no choice; GetSavedAttachmentIDs drops
  // those.
  for (const AttachmentTypeData& slot : AllAttachments) saved.push_back(slot.GetSaved(*this));
  return saved;
}

std::vector<int> Weapon::GetSavedAttachmentIDs() const {
  std::vector<int> ids;
  for (const WeaponAttachmentData* choice : GetSavedAttachments())
    if (choice && choice->ID() >= 0) ids.push_back(choice->ID());
  return ids;
}

WeaponLoadout Weapon::GetStandardLoadout(const AmmunitionData* ammo) const {
  // Setup reads a negative ammunition amount as the default: one full magazine loaded, and
  // StartingClips() magazines to spare.
  return {WeaponID(), AmmoIdOf(ammo), -1, -1, GetExistingAttachmentIDs()};
}

WeaponLoadout Weapon::GetSavedLoadout(const AmmunitionData* ammo) const {
  return {WeaponID(), AmmoIdOf(ammo), -1, -1, GetSavedAttachmentIDs()};
}

WeaponLoadout Weapon::GetRandomWeaponLoadout() const {
  return {WeaponID(), IWeaponCatalogue::Current().DefaultAmmunitionID(), -1, -1, GetRandomAttachmentIDs()};
}

}  // namespace brimhold
