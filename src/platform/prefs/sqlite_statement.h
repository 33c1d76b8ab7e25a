#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace brimhold {

// One prepared SQL statement, finalised when it goes out of scope, so no statement (and no
// transaction) outlives the call that made it. Values only ever enter through Bind.
class SqliteStatement {
public:
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement() { sqlite3_finalize(statement_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are numbered from 1. Each returns false once anything has failed.
  bool Bind(int index, std::string_view text);
  bool Bind(int index, std::int64_t value);
  bool Bind(int index, double value);

  // SQLITE_ROW while rows come, SQLITE_DONE at the end, an error code on failure
  // (the code of the failed preparation or binding when one failed).
  int Step();
  // Steps to the end; true when the statement ran to completion.
  bool Run();

  sqlite3_stmt* Handle() const { return statement_; }
  // The result code of the first failure, SQLITE_OK while there was none.
  int Error() const { return error_; }

private:
  bool Check(int result);

  sqlite3_stmt* statement_ = nullptr;
  int error_ = SQLITE_OK;
};

// The text of the connection's last error, for log lines.
std::string SqliteErrorText(sqlite3* db);

}  // namespace brimhold
