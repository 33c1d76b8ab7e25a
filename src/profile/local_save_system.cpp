/*
 * Reads and writes profile slots in the preference store as JSON. Load parses the slot or creates
 * a new bundle, merges the older preference data and answers the callback, or asks the player when
 * the text cannot be parsed. Save writes to the slot named in the bundle. legacyMerged_ links the
 * two: a load sets it, and a save clears it once the merge is recorded.
 */
#include "profile/local_save_system.h"

#include <memory>
#include <utility>

#include "localisation/language_helper.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "profile/preference_keys.h"
#include "util/utility_ui.h"

namespace brimhold {
std::string LocalSaveSystem::DefaultSlot() {
  PrefStore& store = PrefStore::Current();
  if (store.HasKey(PreferenceKeys::SaveKey)) return store.GetString(PreferenceKeys::SaveKey);
  return std::string(DefaultSave);
}

std::string LocalSaveSystem::SlotKey(std::string_view slot) {
  return std::string(PreferenceKeys::SlotPrefix) + std::string(slot);
}

void LocalSaveSystem::Load(SaveLoadCallback result, std::string_view filename) {
  PrefStore& store = PrefStore::Current();
  const std::string slot = filename.empty() ? DefaultSlot() : std::string(filename);
  const std::string key = SlotKey(slot);
  std::optional<SaveDataBundle> bundle;
  if (store.HasKey(key))
    bundle = SaveDataBundle::FromJson(store.GetString(key));
  else
    bundle = SaveDataBundle(slot);
  if (!bundle) {
    // Confirm and deny both need the one callback, so they share it.
    auto shared = std::make_shared<SaveLoadCallback>(std::move(result));
    UtilityUI::ShowConfirm(
        LanguageHelper::GetTranslation("nosave"), [this, shared] { Load(*shared); },
        [shared] { (*shared)(false, std::nullopt); });
    return;
  }
  legacyMerged_ = !store.GetBool(PreferenceKeys::LegacyProfileMerged, false);
  if (legacyMerged_) {
    const SaveDataBundle legacy = SaveDataBundle::GetPrefsSave();
    bundle->Merge(&legacy);
  }
  result(true, std::move(bundle));
}

// Keeps a stored text that is no profile before anything is written over it.
bool LocalSaveSystem::BackUpUnreadable(const std::string& key) {
  PrefStore& store = PrefStore::Current();
  if (!store.HasKey(key)) return true;
  const std::string text = store.GetString(key);
  if (SaveDataBundle::FromJson(text)) return true;
  std::string backup = key + ".unreadable-" + UtcStamp();
  // Backups with the same stamp get -2, -3 and so on, so none overwrites another.
  for (int n = 2; store.HasKey(backup); ++n) backup = key + ".unreadable-" + UtcStamp() + "-" + std::to_string(n);
  // A refusal here makes Save leave the slot alone, which keeps the only copy of the text.
  if (!store.SetString(backup, text)) return false;
  LogWarning("Unreadable profile kept as " + backup);
  return true;
}

bool LocalSaveSystem::Save(const SaveDataBundle* bundle, std::function<void()> retry) {
  if (!bundle) {
    UtilityUI::ShowNotification(LanguageHelper::GetTranslation("nosave"));
    return false;
  }
  PrefStore& store = PrefStore::Current();
  const std::string slot = bundle->Filename && !bundle->Filename->empty() ? *bundle->Filename : DefaultSlot();
  const std::string key = SlotKey(slot);
  if (BackUpUnreadable(key) && store.SetString(key, SaveDataBundle::ToJson(*bundle))) {
    // Marked only after the profile is stored; marked earlier, a refused write would leave the
    // older data out of later loads.
    if (legacyMerged_ && store.SetBool(PreferenceKeys::LegacyProfileMerged, true)) legacyMerged_ = false;
    return true;
  }
  // The retry outlives this call, so it holds a copy instead of the caller's pointer.
  if (!retry) retry = [this, copy = *bundle] { Save(&copy); };
  UtilityUI::ShowConfirm(LanguageHelper::GetTranslation("savefail"), std::move(retry), {});
  return false;
}

}  // namespace brimhold
