#include "platform/log/log.h"

#include <cstdio>

#include "platform/context/client_context.h"

namespace brimhold {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void LogSink::Write(LogLevel level, std::string_view message, std::string_view context) {
  if (level < minimum_) return;
  LogEntry entry{level, std::string(message), std::string(context)};
  if (writer_) {
    writer_(entry);
    return;
  }
  if (entry.context.empty())
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.message.c_str());
  else
    std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(level), entry.message.c_str(),
                 entry.context.c_str());
}

LogSink& CurrentLog() { return ClientContext::Current().Get<LogSink>(); }

void LogInfo(std::string_view message, std::string_view context) {
  CurrentLog().Write(LogLevel::Info, message, context);
}
void LogWarning(std::string_view message, std::string_view context) {
  CurrentLog().Write(LogLevel::Warning, message, context);
}
void LogError(std::string_view message, std::string_view context) {
  CurrentLog().Write(LogLevel::Error, message, context);
}

LogCapture::LogCapture() : sink_(CurrentLog()), previous_(sink_.GetWriter()) {
  sink_.SetWriter([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() { sink_.SetWriter(previous_); }

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::size_t n = 0;
  for (const auto& e : entries_) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace brimhold
