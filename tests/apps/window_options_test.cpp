/*
 * Checks the parser that picks the window flags out of a command line and passes on what it does
 * not know. The tests look at the options it read, the arguments left in rest, and the error,
 * which is empty when the line was accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_options.h"

namespace brimhold {
namespace {

// Adds the program name in front of the flags, in the test's own copy of the list.
WindowOptionsParse Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "brimhold");
  return ParseWindowOptions(static_cast<int>(args.size()), args.data());
}

TEST(WindowOptionsTest, WindowFlagsAreTakenOutAndTheRestIsLeft) {
  const WindowOptionsParse p = Parse({"--window", "960x540", "--frames", "5", "--fullscreen", "--touch",
                                      "--screenshot=shot.png", "--screenshot-frame", "30", "--headless"});
  EXPECT_EQ(p.error, "");
  EXPECT_EQ(p.options.width, 960);
  EXPECT_EQ(p.options.height, 540);
  EXPECT_TRUE(p.options.fullscreen);
  EXPECT_TRUE(p.options.touch);
  EXPECT_EQ(p.options.screenshotPath, "shot.png");
  EXPECT_EQ(p.options.screenshotFrame, 30);
  // Copied into strings so that the comparison is by text and not by pointer. The program name
  // stays first and a flag keeps its value behind it, so rest is again a full argument list.
  const std::vector<std::string> rest(p.rest.begin(), p.rest.end());
  EXPECT_EQ(rest, (std::vector<std::string>{"brimhold", "--frames", "5", "--headless"}));
}

TEST(WindowOptionsTest, BadValuesAreRefusedWithTheFlagNamed) {
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"--window", "960"}, "--window"},
      {{"--window", "0x540"}, "--window"},
      {{"--window", "99999x10"}, "--window"},
      {{"--window"}, "--window"},
      {{"--screenshot"}, "--screenshot"},
      {{"--screenshot-frame", "0"}, "--screenshot-frame"},
      {{"--screenshot-frame", "2x"}, "--screenshot-frame"},
  };
  for (const auto& [args, flag] : cases) {
    SCOPED_TRACE(args.front());
    const WindowOptionsParse p = Parse(args);
    // rfind with position 0 finds the flag only at the very start of the message, so this reads as
    // "starts with".
    EXPECT_EQ(p.error.rfind(flag, 0), 0u) << p.error;
  }
}

TEST(WindowOptionsTest, ASizeBeyondTheLargestWindowIsOutOfRangeAndAScreenshotNeedsItsFolder) {
  // A well-formed size with a side outside 1 to 16384 is told apart from text that is no size at
  // all, such as 'wide'.
  EXPECT_EQ(Parse({"--window", "99999x99999"}).error, "--window 99999x99999 is out of range: each side is 1 to 16384");
  EXPECT_EQ(Parse({"--window=960x0"}).error, "--window 960x0 is out of range: each side is 1 to 16384");
  EXPECT_EQ(Parse({"--window", "wide"}).error, "--window needs WIDTHxHEIGHT, got 'wide'");
  EXPECT_EQ(Parse({"--screenshot", "/brimhold-no-such-folder/shot.png"}).error,
            "--screenshot: the folder '/brimhold-no-such-folder' does not exist");
}

}  // namespace
}  // namespace brimhold
