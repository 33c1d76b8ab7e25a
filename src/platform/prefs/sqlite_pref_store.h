#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/pref_database.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/sqlite_statement.h"

namespace brimhold {

// PrefStore on one SQLite connection. An entry's type is the SQLite storage class of its
// value. Every write is its own committed statement, synced before it returns.
// Without a connection (the file could not be opened) reads give defaults and every write
// fails with a log line.
class SqlitePrefStore final : public PrefStore {
public:
  SqlitePrefStore(SqliteHandle db, std::string path) : db_(std::move(db)), path_(std::move(path)) {}

  int GetInt(std::string_view key, int defaultValue) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;

  bool SetInt(std::string_view key, int value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  bool Flush() override;
  bool Writable() override { return db_ && sqlite3_db_readonly(db_.get(), "main") == 0; }

private:
  using Stored = std::variant<std::monostate, std::int64_t, double, std::string>;

  Stored Read(std::string_view key);
  // Runs one writing statement with the parameters bind binds; logs and returns false when
  // it fails. The key only names the entry in the log line.
  bool Write(std::string_view action, std::string_view key, const char* sql,
             const std::function<bool(SqliteStatement&)>& bind);
  void LogFailure(std::string_view action, std::string_view key, const std::string& reason);

  SqliteHandle db_;
  std::string path_;
};

}  // namespace brimhold
