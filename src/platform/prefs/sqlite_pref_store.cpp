/*
 * Stores typed key/value entries in a SQLite table. Getters go through Read, which hands back the
 * value as a variant, and use the caller's default when the entry is absent, unreadable or of
 * another type. Setters and deletes go through Write, which prepares one statement, lets a
 * callback bind its parameters and runs it to the end. SQLite errors become a log line and a plain
 * return value.
 */
#include "platform/prefs/sqlite_pref_store.h"

#include <cmath>
#include <limits>

#include "platform/log/log.h"

namespace brimhold {
namespace {

// REPLACE acts only on a conflict, so overwriting an entry depends on the table keeping key
// unique.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";

// Guards the narrowing in GetInt: with a 32-bit int, a stored 3000000000 gives the default instead
// of a wrapped number.
bool IsInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

// The empty variant stands for a closed store, a missing key, a failed read and an unsupported
// type alike; callers cannot tell them apart.
SqlitePrefStore::Stored SqlitePrefStore::Read(std::string_view key) {
  if (!db_) return {};
  SqliteStatement select(db_.get(), "SELECT value FROM prefs WHERE key = ?1");
  select.Bind(1, key);
  const int step = select.Step();
  // A missing key is an ordinary result, so it is not logged.
  if (step == SQLITE_DONE) return {};
  if (step != SQLITE_ROW) {
    LogError("PrefStore: cannot read \"" + std::string(key) + "\" from " + path_ + ": " + SqliteErrorText(db_.get()));
    return {};
  }
  sqlite3_stmt* row = select.Handle();
  switch (sqlite3_column_type(row, 0)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(row, 0));
    case SQLITE_FLOAT:
      return sqlite3_column_double(row, 0);
    case SQLITE_TEXT: {
      // The text is fetched before its byte count, so the count belongs to the UTF-8 form. Passing
      // the length keeps embedded zero bytes, and the copy is needed because SQLite's pointer dies
      // with the statement.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    }
    default:
      return {};
  }
}

int SqlitePrefStore::GetInt(std::string_view key, int defaultValue) {
  const Stored stored = Read(key);
  const auto* value = std::get_if<std::int64_t>(&stored);
  return value && IsInt(*value) ? static_cast<int>(*value) : defaultValue;
}

// No conversion between number types: an entry stored as an integer gives the default here. Values
// from SetFloat come back exact, since float to double and back loses nothing.
float SqlitePrefStore::GetFloat(std::string_view key, float defaultValue) {
  const Stored stored = Read(key);
  const auto* value = std::get_if<double>(&stored);
  return value ? static_cast<float>(*value) : defaultValue;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) {
  Stored stored = Read(key);
  auto* value = std::get_if<std::string>(&stored);
  return value ? std::move(*value) : std::string(defaultValue);
}

bool SqlitePrefStore::SetInt(std::string_view key, int value) {
  return Write("write", key, kUpsert, [&](SqliteStatement& statement) {
    // The cast picks the 64-bit overload; a plain int would be ambiguous between that and double.
    return statement.Bind(1, key) && statement.Bind(2, static_cast<std::int64_t>(value));
  });
}

bool SqlitePrefStore::SetFloat(std::string_view key, float value) {
  // SQLite keeps a NaN as NULL, which would read back as no value at all.
  if (std::isnan(value)) {
    LogFailure("write", key, "the value is not a number");
    return false;
  }
  return Write("write", key, kUpsert, [&](SqliteStatement& statement) {
    return statement.Bind(1, key) && statement.Bind(2, static_cast<double>(value));
  });
}

bool SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
  return Write("write", key, kUpsert,
               [&](SqliteStatement& statement) { return statement.Bind(1, key) && statement.Bind(2, value); });
}

// True for an entry of any type Read supports, so a getter of another type can still return its
// default.
bool SqlitePrefStore::HasKey(std::string_view key) { return !std::holds_alternative<std::monostate>(Read(key)); }

// Deleting a key that does not exist still runs to completion and returns true.
bool SqlitePrefStore::DeleteKey(std::string_view key) {
  return Write("delete", key, "DELETE FROM prefs WHERE key = ?1",
               [&](SqliteStatement& statement) { return statement.Bind(1, key); });
}

bool SqlitePrefStore::DeleteAll() {
  return Write("delete all keys", {}, "DELETE FROM prefs", [](SqliteStatement&) { return true; });
}

bool SqlitePrefStore::Flush() {
  // Nothing is buffered in this class, so there is only the connection to report on.
  if (db_) return true;
  LogFailure("flush", {}, "the store is not open");
  return false;
}

bool SqlitePrefStore::Write(std::string_view action, std::string_view key, const char* sql,
                            const std::function<bool(SqliteStatement&)>& bind) {
  if (!db_) {
    LogFailure(action, key, "the store is not open");
    return false;
  }
  SqliteStatement statement(db_.get(), sql);
  // A failed preparation shows up here too, because Bind and Run refuse to work after it. The
  // error text is read straight away, before another call on the connection can replace it.
  if (bind(statement) && statement.Run()) return true;
  LogFailure(action, key, SqliteErrorText(db_.get()));
  return false;
}

void SqlitePrefStore::LogFailure(std::string_view action, std::string_view key, const std::string& reason) {
  std::string message = "PrefStore: cannot " + std::string(action);
  if (!key.empty()) message += " \"" + std::string(key) + "\"";
  LogError(message + " in " + path_ + ": " + reason);
}

}  // namespace brimhold
