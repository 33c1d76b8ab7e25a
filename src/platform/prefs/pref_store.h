#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace brimhold {

// Persistent preferences of one client: ints, floats and strings by key, kept in a SQLite
// file. Every write is durable when it returns; a write that fails returns false and is
// logged. Booleans are stored as the integers 1 and 0.
//
// An entry keeps the type it was last written with; reading it as another type (GetInt of a
// string entry, GetFloat of an int entry) gives the default, as does a missing key.
class PrefStore {
public:
  // Opens (or creates) the store at path, creating its directory. A store of ours that
  // cannot be read is renamed to path + ".corrupt-<UTC time>" with a log line and a fresh
  // store starts there; a file that is not ours is left as it is. When nothing can be opened
  // at path (logged), the store still comes back: it reads defaults and every write fails,
  // so nothing is lost silently.
  static std::unique_ptr<PrefStore> Open(const std::string& path);
  // A store that keeps nothing on disk (tests, offline tools).
  static std::unique_ptr<PrefStore> InMemory();
  // The default file in the user's data directory: $XDG_DATA_HOME/brimhold/prefs.db, else
  // $HOME/.local/share/brimhold/prefs.db.
  static std::string DefaultPath();

  // The store of the current client context; an in-memory store until one is installed.
  // Installing null goes back to a fresh in-memory store.
  static PrefStore& Current();
  static void InstallCurrent(std::unique_ptr<PrefStore> store);

  virtual ~PrefStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;
  bool GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

  virtual bool SetInt(std::string_view key, int value) = 0;
  // A NaN is refused (false, logged): it could not be read back.
  virtual bool SetFloat(std::string_view key, float value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;
  bool SetBool(std::string_view key, bool value) { return SetInt(key, value ? 1 : 0); }

  virtual bool HasKey(std::string_view key) = 0;
  // True when the key is gone afterwards, also when it was never there.
  virtual bool DeleteKey(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
  // Writes are durable already; Flush exists for callers that save at pause and quit.
  virtual bool Flush() = 0;
  // False when no write can succeed: nothing could be opened, or only for reading.
  virtual bool Writable() = 0;
};

// The current UTC time as "20261223T173000Z", the stamp of the copies kept aside.
std::string UtcStamp();

}  // namespace brimhold
