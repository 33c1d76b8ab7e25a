#include "game_start.h"

#include "content/catalogue_loader.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"

namespace brimhold {

bool StartGameServices(const LaunchOptions& options) {
  const std::string prefsPath = options.prefsPath.empty() ? PrefStore::DefaultPath() : options.prefsPath;
  PrefStore::InstallCurrent(PrefStore::Open(prefsPath));

  const std::string dataFolder = options.dataFolder.empty() ? BRIMHOLD_DATA_DIR : options.dataFolder;
  if (!InstallCatalogue(dataFolder)) {
    LogError("The weapon catalogue in " + dataFolder + " is broken; the game cannot start.");
    return false;
  }
  return true;
}

}  // namespace brimhold
