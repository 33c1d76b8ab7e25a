#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace brimhold {

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// Opens the preference database at path (":memory:" keeps it in memory), creating the
// directory, the file and the table as needed, with every commit synced to disk.
// A store of ours that cannot be read (damaged, or its table reshaped) is renamed to
// path + ".corrupt-<UTC time>" with a log line, and a fresh store starts there. A file that
// is not ours (not SQLite, or another program's database) is never changed or renamed.
// Returns null, after logging why, when no store can be opened at path; a file that is
// merely locked or unreadable is left alone.
SqliteHandle OpenPrefDatabase(const std::string& path);

}  // namespace brimhold
