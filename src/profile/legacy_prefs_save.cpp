// The profile as separate preference entries, from before bundles existed.
#include <algorithm>

#include "platform/prefs/pref_store.h"
#include "profile/legacy_string_array.h"
#include "profile/preference_keys.h"
#include "profile/save_data_bundle.h"

namespace brimhold {
namespace {

// An older release could leave a negative number; no statistic is below 0.
int LegacyStatistic(PrefStore& store, std::string_view key) { return std::max(0, store.GetInt(key, 0)); }

}  // namespace

SaveDataBundle SaveDataBundle::GetPrefsSave() {
  PrefStore& store = PrefStore::Current();
  Text username;
  if (store.HasKey(PreferenceKeys::LegacyUsername)) username = store.GetString(PreferenceKeys::LegacyUsername);
  return SaveDataBundle(
      std::nullopt, std::move(username), std::nullopt, LegacyStatistic(store, PreferenceKeys::LegacyKills),
      LegacyStatistic(store, PreferenceKeys::LegacyHeadshots), LegacyStatistic(store, PreferenceKeys::LegacyDeaths),
      LegacyStatistic(store, PreferenceKeys::LegacyScore), LegacyStatistic(store, PreferenceKeys::LegacyFlagsCaptured),
      DecodeLegacyStringArray(store.GetString(PreferenceKeys::LegacyFriends)), std::nullopt, std::nullopt,
      std::nullopt);
}

}  // namespace brimhold
