#include "platform/prefs/pref_database.h"

#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/sqlite_statement.h"

namespace brimhold {
namespace {

namespace fs = std::filesystem;

// How long a write waits for another connection's lock before it fails.
constexpr int kBusyTimeoutMs = 200;

// Stamped into the header of every store this game creates, so that a file is known to be
// ours before anything in it is changed.
constexpr std::int32_t kApplicationId = 0x42726d68;  // "Brmh"

// NotOurs: a file of another program (or not SQLite at all), never to be touched.
enum class OpenStatus { Ok, NotAStore, NotOurs, Failed };

// What the file at path is, from its first bytes: nothing yet, one of our stores (perhaps
// damaged), a SQLite file without our stamp (an older store of ours, or another program's),
// or something else.
enum class FileKind { New, Ours, Unstamped, Foreign };

FileKind Classify(const std::string& path) {
  if (path == ":memory:") return FileKind::New;
  std::error_code error;
  if (!fs::exists(path, error) || (fs::is_regular_file(path, error) && fs::file_size(path, error) == 0))
    return FileKind::New;
  std::ifstream in(path, std::ios::binary);
  unsigned char header[100] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return FileKind::Foreign;
  if (std::memcmp(header, "SQLite format 3", 16) != 0) return FileKind::Foreign;
  const std::uint32_t id =
      std::uint32_t{header[68]} << 24 | std::uint32_t{header[69]} << 16 | std::uint32_t{header[70]} << 8 | header[71];
  if (id == static_cast<std::uint32_t>(kApplicationId)) return FileKind::Ours;
  return id == 0 ? FileKind::Unstamped : FileKind::Foreign;
}

// An unstamped file is ours when its only table is a preference table.
bool OnlyPreferenceTable(sqlite3* db) {
  SqliteStatement objects(db, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'");
  bool prefs = false;
  while (objects.Step() == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(objects.Handle(), 0));
    if (!name || std::string_view(name) != "prefs") return false;
    prefs = true;
  }
  return prefs;
}

struct Attempt {
  SqliteHandle db;
  OpenStatus status = OpenStatus::Failed;
  std::string reason;
};

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt Refuse(SqliteHandle db, int code) {
  Attempt attempt;
  attempt.status = IsDamage(code) ? OpenStatus::NotAStore : OpenStatus::Failed;
  attempt.reason = db ? SqliteErrorText(db.get()) : sqlite3_errstr(code);
  attempt.db = std::move(db);
  return attempt;
}

// The file's own check of its pages: an empty text when it passes, else what failed.
std::optional<std::string> QuickCheckFailure(sqlite3* db, int* code) {
  SqliteStatement check(db, "PRAGMA quick_check");
  *code = check.Step();
  if (*code != SQLITE_ROW) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Handle(), 0));
  const std::string result = text ? text : "";
  return result == "ok" ? std::string() : "quick check: " + result;
}

Attempt TryOpen(const std::string& path) {
  const FileKind kind = Classify(path);
  if (kind == FileKind::Foreign) return {nullptr, OpenStatus::NotOurs, "not one of its files"};
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteHandle db(raw);
  if (opened != SQLITE_OK) return Refuse(std::move(db), opened);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  int code = SQLITE_OK;
  const std::optional<std::string> damage = QuickCheckFailure(raw, &code);
  // Only a store known to be ours may be moved aside.
  const OpenStatus unreadable = kind == FileKind::Ours ? OpenStatus::NotAStore : OpenStatus::NotOurs;
  if (!damage) {
    Attempt refused = Refuse(std::move(db), code);
    if (refused.status == OpenStatus::NotAStore) refused.status = unreadable;
    return refused;
  }
  if (!damage->empty()) return {std::move(db), unreadable, *damage};
  if (kind == FileKind::Unstamped && !OnlyPreferenceTable(raw))
    return {std::move(db), OpenStatus::NotOurs, "it holds other tables"};

  SqliteStatement synchronous(raw, "PRAGMA synchronous = FULL");
  if (!synchronous.Run()) return Refuse(std::move(db), synchronous.Error());
  // No declared type on value: each entry keeps the storage class it was written with.
  SqliteStatement create(raw, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
  if (!create.Run()) return Refuse(std::move(db), create.Error());
  SqliteStatement shape(raw, "SELECT key, value FROM prefs LIMIT 0");
  if (shape.Error() != SQLITE_OK) return {std::move(db), unreadable, "unexpected table: " + SqliteErrorText(raw)};
  if (kind != FileKind::Ours) {
    SqliteStatement stamp(raw, ("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    if (!stamp.Run()) return Refuse(std::move(db), stamp.Error());
  }
  return {std::move(db), OpenStatus::Ok, {}};
}

bool EnsureParentDirectory(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) return true;
  std::error_code error;
  fs::create_directories(parent, error);
  if (!error) return true;
  LogError("PrefStore: cannot create the directory " + parent.string() + ": " + error.message());
  return false;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// Renames the file and its journal files to a free ".corrupt-<time>" name; the name used, or
// nothing (logged) when the rename failed.
std::optional<std::string> MoveAside(const std::string& path) {
  const std::string base = path + ".corrupt-" + UtcStamp();
  std::string target = base;
  for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    const std::string from = path + suffix;
    if (*suffix && !Exists(from)) continue;
    std::error_code error;
    fs::rename(from, target + suffix, error);
    if (error) {
      LogError("PrefStore: cannot move " + from + " aside: " + error.message());
      return std::nullopt;
    }
  }
  return target;
}

}  // namespace

SqliteHandle OpenPrefDatabase(const std::string& path) {
  if (!EnsureParentDirectory(path)) return nullptr;
  Attempt attempt = TryOpen(path);
  if (attempt.status == OpenStatus::NotAStore) {
    attempt.db.reset();
    const std::optional<std::string> movedTo = MoveAside(path);
    if (!movedTo) return nullptr;
    LogError("PrefStore: " + path + " is not a readable preference store (" + attempt.reason + "); moved it to " +
             *movedTo + " and started a fresh store");
    attempt = TryOpen(path);
  }
  if (attempt.status == OpenStatus::NotOurs) {
    LogError("PrefStore: " + path + " is not a Brimhold preference store (" + attempt.reason +
             "); leaving it untouched");
    return nullptr;
  }
  if (attempt.status != OpenStatus::Ok) {
    LogError("PrefStore: cannot open " + path + ": " + attempt.reason);
    return nullptr;
  }
  return std::move(attempt.db);
}

}  // namespace brimhold
