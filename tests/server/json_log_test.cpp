#include "server/json_log.h"

#include <gtest/gtest.h>

#include "platform/json/json.h"

namespace brimhold::server {
namespace {

TEST(JsonLog, OneObjectPerLineWithRemoteTextAsAnEscapedString) {
  const std::string remote = "evil\"}\n{\"level\":\"error\x01\xff";
  const LogEntry entry{LogLevel::Warning, "peer 3 sent " + remote, "room-7", "", 0};
  const std::string line = JsonLogLine(entry, std::chrono::system_clock::time_point(std::chrono::milliseconds(1234)));
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const auto json = ParseJson(line);
  ASSERT_TRUE(json && json->is_object()) << line;
  EXPECT_EQ((*json)["time"], "1970-01-01T00:00:01.234Z");
  EXPECT_EQ((*json)["level"], "warning");
  EXPECT_TRUE((*json)["room"].is_null());
  EXPECT_TRUE((*json)["actor"].is_null());
  EXPECT_EQ((*json)["fields"]["context"], "room-7");
  const std::string message = (*json)["message"];
  EXPECT_EQ(message.substr(0, 28), "peer 3 sent evil\"}\n{\"level\":");
  EXPECT_NE(message.find("\xEF\xBF\xBD"), std::string::npos);  // the stray byte, replaced
  EXPECT_EQ(json->size(), 6u);
}

// A server handling a member's message writes inside a scope of that member's room and actor.
TEST(JsonLog, RoomAndActorComeFromTheScopeOfTheMessageBeingHandled) {
  LogSink sink;
  std::vector<LogEntry> entries;
  sink.SetWriter([&](const LogEntry& entry) { entries.push_back(entry); });
  sink.Write(LogLevel::Info, "before");
  {
    LogScope scope(sink, "arena", 4);
    sink.Write(LogLevel::Warning, "inside");
  }
  sink.Write(LogLevel::Info, "after");
  ASSERT_EQ(entries.size(), 3u);
  const auto when = std::chrono::system_clock::time_point();
  const auto inside = ParseJson(JsonLogLine(entries[1], when));
  ASSERT_TRUE(inside);
  EXPECT_EQ((*inside)["room"], "arena");
  EXPECT_EQ((*inside)["actor"], 4);
  for (const LogEntry* outside : {&entries[0], &entries[2]}) {
    const auto json = ParseJson(JsonLogLine(*outside, when));
    ASSERT_TRUE(json);
    EXPECT_TRUE((*json)["room"].is_null());
    EXPECT_TRUE((*json)["actor"].is_null());
  }
}

}  // namespace
}  // namespace brimhold::server
