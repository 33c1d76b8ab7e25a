/*
 * Decides where preferences are kept and which store the current client context uses. Open and
 * InMemory wrap the handle from OpenPrefDatabase in a SqlitePrefStore, even when that handle is
 * null, so callers get a store object either way.
 */
#include "platform/prefs/pref_store.h"

#include <cstdlib>
#include <ctime>

#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_database.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace brimhold {

// Resolves to whole seconds, so two calls within one second give the same text and callers needing
// unique names must add to it.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}
namespace {

struct CurrentPrefStore {
  std::unique_ptr<PrefStore> store;
};

constexpr const char* kMemoryPath = ":memory:";

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path) {
  if (path.empty()) {
    LogError("PrefStore: no file path given; nothing will be kept");
    // Stops before SQLite, which would take an empty name as a private temporary database.
    return std::make_unique<SqlitePrefStore>(nullptr, path);
  }
  // SQLite reads this exact name as "in memory"; a caller giving it means a file.
  const std::string file = path == kMemoryPath ? "./" + path : path;
  return std::make_unique<SqlitePrefStore>(OpenPrefDatabase(file), file);
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
  return std::make_unique<SqlitePrefStore>(OpenPrefDatabase(kMemoryPath), kMemoryPath);
}

std::string PrefStore::DefaultPath() {
  // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The slash test also rejects an empty value, which falls through to HOME.
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/brimhold/prefs.db";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/brimhold/prefs.db";
  return "brimhold/prefs.db";
}

PrefStore& PrefStore::Current() {
  auto& current = ClientContext::Current().Get<CurrentPrefStore>();
  // Created on first use, and again after a null was installed.
  if (!current.store) current.store = InMemory();
  return *current.store;
}

void PrefStore::InstallCurrent(std::unique_ptr<PrefStore> store) {
  // Destroys the store held before, so references obtained earlier from Current must not be used
  // afterwards.
  ClientContext::Current().Get<CurrentPrefStore>().store = std::move(store);
}

}  // namespace brimhold
