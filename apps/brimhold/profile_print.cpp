/*
 * Installs the chosen preference file as the current store just long enough to load the profile
 * from it, then prints the result or an error.
 */
#include "profile_print.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/pref_store.h"
#include "profile/local_save_system.h"

namespace brimhold {

int PrintProfile(const LaunchOptions& options) {
  const std::string path = options.prefsPath.empty() ? PrefStore::DefaultPath() : options.prefsPath;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    std::fprintf(stderr, "brimhold: no preferences at %s\n", path.c_str());
    return 1;
  }
  PrefStore::InstallCurrent(PrefStore::Open(path));
  std::optional<SaveDataBundle> profile;
  // profile is read soon after this call, so the code relies on Load running the callback before
  // it returns.
  LocalSaveSystem().Load([&](bool, std::optional<SaveDataBundle> bundle) { profile = std::move(bundle); });
  PrefStore::InstallCurrent(nullptr);
  if (!profile) {
    std::fprintf(stderr, "brimhold: the profile stored in %s cannot be read\n", path.c_str());
    return 1;
  }
  std::printf("%s\n\nHeadshots: %d\n", profile->ToString().c_str(), profile->Headshots);
  return 0;
}

}  // namespace brimhold
