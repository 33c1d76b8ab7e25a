#pragma once

#include <chrono>
#include <string>

#include "platform/log/log.h"

namespace brimhold::server {

// One log entry as one line of JSON: time (UTC, milliseconds), level, room, actor, message
// and fields (the entry's context, when it names one). Text from peers stays a JSON string,
// escaped; bytes that are not UTF-8 become U+FFFD. room and actor are those of the member
// message being handled when the entry was written (a LogScope), null otherwise.
std::string JsonLogLine(const LogEntry& entry, std::chrono::system_clock::time_point when);

// From now on the current context's log goes to standard error as JSON lines.
void UseJsonLog();

}  // namespace brimhold::server
