/*
 * Prepares, binds and steps one SQLite statement around an error code that sticks. After the first
 * failure Bind and Step return without touching SQLite, so callers can chain calls and test only
 * the outcome.
 */
#include "platform/prefs/sqlite_statement.h"

namespace brimhold {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
  Check(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr));
}

bool SqliteStatement::Check(int result) {
  if (result != SQLITE_OK && error_ == SQLITE_OK) error_ = result;
  return error_ == SQLITE_OK;
}

bool SqliteStatement::Bind(int index, std::string_view text) {
  if (error_ != SQLITE_OK) return false;
  // A null pointer would bind SQL NULL; an empty view is still the empty text.
  const char* data = text.data() ? text.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  return Check(sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool SqliteStatement::Bind(int index, std::int64_t value) {
  if (error_ != SQLITE_OK) return false;
  return Check(sqlite3_bind_int64(statement_, index, value));
}

bool SqliteStatement::Bind(int index, double value) {
  if (error_ != SQLITE_OK) return false;
  return Check(sqlite3_bind_double(statement_, index, value));
}

int SqliteStatement::Step() {
  if (error_ != SQLITE_OK) return error_;
  const int result = sqlite3_step(statement_);
  // ROW and DONE are not SQLITE_OK either; recording them as errors would block the next Step.
  if (result != SQLITE_ROW && result != SQLITE_DONE) Check(result);
  return result;
}

bool SqliteStatement::Run() {
  // Rows are discarded; a failure ends the loop because Step then returns an error code.
  int result;
  do {
    result = Step();
  } while (result == SQLITE_ROW);
  return result == SQLITE_DONE;
}

std::string SqliteErrorText(sqlite3* db) {
  return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

}  // namespace brimhold
