#include "launch_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace brimhold {
namespace {

LaunchParse Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "brimhold");
  return ParseLaunchOptions(static_cast<int>(args.size()), args.data());
}

TEST(LaunchOptions, UnderstoodFlags) {
  const LaunchParse parse = Parse({"--headless", "--frames", "30", "--data=/tmp/d", "--prefs", "p.db"});
  ASSERT_EQ(parse.error, "");
  EXPECT_TRUE(parse.options.headless);
  EXPECT_EQ(parse.options.frames, 30);
  EXPECT_EQ(parse.options.dataFolder, "/tmp/d");
  EXPECT_EQ(parse.options.prefsPath, "p.db");
  EXPECT_EQ(Parse({"--frames=7"}).options.frames, 7);
}

TEST(LaunchOptions, BadCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames needs a positive whole number, got ''"},
      {{"--frames", "0"}, "--frames needs a positive whole number, got '0'"},
      {{"--frames", "12x"}, "--frames needs a positive whole number, got '12x'"},
      {{"--frames=-3"}, "--frames needs a positive whole number, got '-3'"},
      {{"--data"}, "--data needs a path"},
      {{"--prefs="}, "--prefs needs a path"},
      {{"--fly"}, "unknown flag '--fly'"},
      {{"--headlessness"}, "unknown flag '--headlessness'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace brimhold
