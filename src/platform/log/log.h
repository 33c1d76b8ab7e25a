#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brimhold {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string message;
  std::string context;     // name of the object the entry is linked to, may be empty
  std::string room;        // the room whose work wrote the entry, empty when none
  std::int32_t actor = 0;  // the member whose message was being handled, 0 when none
};

// The engine log of one client context. By default entries go to standard error;
// a LogCapture (tests) or another sink can take them instead.
class LogSink {
public:
  using Writer = std::function<void(const LogEntry&)>;

  void Write(LogLevel level, std::string_view message, std::string_view context = {});
  void SetWriter(Writer writer) { writer_ = std::move(writer); }
  const Writer& GetWriter() const { return writer_; }
  void SetMinimumLevel(LogLevel level) { minimum_ = level; }

private:
  friend class LogScope;
  Writer writer_;
  std::string room_;
  std::int32_t actor_ = 0;
  LogLevel minimum_ = LogLevel::Info;
};

// While it lives, what the sink writes carries this room and actor (a server handling one
// member's message); the scope it replaced comes back after.
class LogScope {
public:
  LogScope(LogSink& sink, std::string room, std::int32_t actor);
  ~LogScope();
  LogScope(const LogScope&) = delete;
  LogScope& operator=(const LogScope&) = delete;

private:
  LogSink& sink_;
  std::string room_;
  std::int32_t actor_;
};

// The log sink of the current client context.
LogSink& CurrentLog();

// Text from elsewhere (a peer, a server) made safe to put in a log line: control
// characters, escape sequences and line breaks become visible \xNN escapes (and \ and "
// are escaped), so that a remote string can neither forge a line nor drive the terminal.
std::string EscapeForLog(std::string_view text);

void LogInfo(std::string_view message, std::string_view context = {});
void LogWarning(std::string_view message, std::string_view context = {});
void LogError(std::string_view message, std::string_view context = {});

// Collects the entries written to the current context's log while it lives.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  std::size_t Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

private:
  LogSink& sink_;
  LogSink::Writer previous_;
  std::vector<LogEntry> entries_;
};

}  // namespace brimhold
