/*
 * Renders log entries as single JSON lines, and installs a writer on the current context's log
 * that stamps each entry with the time of writing.
 */
#include "server/json_log.h"

#include <cstdio>
#include <ctime>

#include "platform/json/json.h"

namespace brimhold::server {

namespace {

std::string Rfc3339(std::chrono::system_clock::time_point when) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  // tm_year counts from 1900 and tm_mon from 0; 1234 ms after the epoch gives
  // 1970-01-01T00:00:01.234Z.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
  return text;
}

}  // namespace

std::string JsonLogLine(const LogEntry& entry, std::chrono::system_clock::time_point when) {
  Json fields = Json::object();
  if (!entry.context.empty()) fields["context"] = entry.context;
  // Every key is present in each line: an empty room name or actor 0 becomes null, and without a
  // context fields is an empty object.
  const Json room = entry.room.empty() ? Json(nullptr) : Json(entry.room);
  const Json actor = entry.actor == 0 ? Json(nullptr) : Json(entry.actor);
  const Json line = {{"time", Rfc3339(when)}, {"level", LogLevelName(entry.level)}, {"room", room},
                     {"actor", actor},        {"message", entry.message},           {"fields", fields}};
  return DumpJson(line);
}

void UseJsonLog() {
  CurrentLog().SetWriter([](const LogEntry& entry) {
    const std::string line = JsonLogLine(entry, std::chrono::system_clock::now()) + "\n";
    // One call per entry, newline included, keeps lines of different threads from mixing.
    std::fwrite(line.data(), 1, line.size(), stderr);
  });
}

}  // namespace brimhold::server
