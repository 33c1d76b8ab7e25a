/*
 * Free functions fetch the current context's sink and hand it the message, which the sink filters
 * by level, stamps with its room and actor, and passes to a writer or standard error. Scopes and
 * captures change that shared sink in their constructors and put the old state back in their
 * destructors, so nested ones must end in reverse order.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <utility>

#include "platform/context/client_context.h"

namespace brimhold {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void LogSink::Write(LogLevel level, std::string_view message, std::string_view context) {
  // Entries below the minimum are dropped before any string is copied, so a capture never sees
  // them either.
  if (level < minimum_) return;
  LogEntry entry{level, std::string(message), std::string(context), room_, actor_};
  if (writer_) {
    writer_(entry);
    return;
  }
  if (entry.context.empty())
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.message.c_str());
  else
    std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(level), entry.message.c_str(), entry.context.c_str());
}

// The members hold the replaced room and actor, not the new ones, ready for the destructor to put
// back.
LogScope::LogScope(LogSink& sink, std::string room, std::int32_t actor)
    : sink_(sink), room_(std::exchange(sink.room_, std::move(room))), actor_(std::exchange(sink.actor_, actor)) {}

LogScope::~LogScope() {
  sink_.room_ = std::move(room_);
  sink_.actor_ = actor_;
}

LogSink& CurrentLog() { return ClientContext::Current().Get<LogSink>(); }

std::string EscapeForLog(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // In UTF-8 the control characters U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F; other
    // bytes above 0x7F pass through unchanged.
    const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F || c1) {
      // Taking the second byte here also skips it in the loop: C2 9B becomes \x9b, and a lone 1B
      // becomes \x1b.
      const auto code = c1 ? static_cast<unsigned char>(text[++i]) : c;
      out += "\\x";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void LogInfo(std::string_view message, std::string_view context) {
  CurrentLog().Write(LogLevel::Info, message, context);
}
void LogWarning(std::string_view message, std::string_view context) {
  CurrentLog().Write(LogLevel::Warning, message, context);
}
void LogError(std::string_view message, std::string_view context) {
  CurrentLog().Write(LogLevel::Error, message, context);
}

// The old writer is copied before being replaced; until restored, entries go only to this capture.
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
