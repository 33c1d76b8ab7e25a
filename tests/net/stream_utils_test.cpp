/*
 * Checks the parsing of a three-field player status text, and a value that accepts updates by
 * timestamp. The parsing tests run in a client context of their own with a log capture, because
 * refused text is reported there.
 */
#include "net/stream_utils.h"

#include <gtest/gtest.h>

#include "net/time_secured_value.h"
#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

class StreamUtilsTest : public ::testing::Test {
protected:
  ClientContext context_{"stream"};
  ContextScope scope_{context_};
  LogCapture log_;
};

TEST_F(StreamUtilsTest, ReadsTheThreeFields) {
  EXPECT_EQ(StreamUtils::playerState("1,42,4"), MovementState::Crouched);
  EXPECT_EQ(StreamUtils::weaponID("1,42,4"), 42);
  EXPECT_EQ(StreamUtils::weaponState(" 2 , -3 , 5 "), 5);
  EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(StreamUtilsTest, MalformedTextIsLoggedAndGivesNothing) {
  // Several of these have a readable weapon field, such as \"1,2\" and \"a,2,3\", yet give
  // nothing: the whole text must be well formed before one field is returned.
  const char* bad[] = {"", "1,2", "1,2,3,4", "1,,3", "a,2,3", "1,2,3x", "1,99999999999,3", ",,"};
  for (const char* text : bad) {
    EXPECT_FALSE(StreamUtils::weaponID(text)) << text;
  }
  EXPECT_EQ(log_.Count(LogLevel::Error), std::size(bad));
  EXPECT_TRUE(log_.Contains("Malformed player status: \"1,2\""));
}

TEST_F(StreamUtilsTest, UnknownMovementStateIsRejected) {
  EXPECT_FALSE(StreamUtils::playerState("3,1,1"));
  EXPECT_FALSE(StreamUtils::playerState("257,1,1"));  // would wrap to Crouched as a byte
  EXPECT_FALSE(StreamUtils::playerState("-1,1,1"));
  EXPECT_EQ(log_.Count(LogLevel::Error), 3u);
}

TEST(TimeSecuredValue, AcceptsOnlyStrictlyNewerUpdates) {
  TimeSecuredValue<int> value;
  value.Update(1, 0);  // a first stamp of 0 or less is not newer than the start
  value.Update(2, -5);
  EXPECT_EQ(value.Value(), 0);
  value.Update(3, 1.5);
  // An equal stamp is refused just like the older 1.0 below, so the value stays 3 until stamp 2.0
  // arrives.
  value.Update(4, 1.5);
  value.Update(5, 1.0);
  EXPECT_EQ(value.Value(), 3);
  value.Update(6, 2.0);
  EXPECT_EQ(value.Value(), 6);
}

}  // namespace
}  // namespace brimhold
