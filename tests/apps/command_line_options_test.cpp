// The room server's and the bot runner's command lines: bounds named in the error, a
// folder refused as a configuration file, and the flags beside --config winning.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bots_options.h"
#include "server_options.h"

namespace brimhold {
namespace {

// One refused command line, without the program name, and the exact error text expected. The
// arguments are borrowed pointers, so a string passed through c_str() must outlive the case.
struct Case {
  std::vector<const char*> args;
  std::string error;
};

// Takes the arguments by value, so putting the program name in front leaves the case as it was.
// The array has no closing null pointer, unlike the argv of main, so a parser must go by argc.
template <class Parse> std::string ErrorOf(Parse parse, std::vector<const char*> args) {
  args.insert(args.begin(), "program");
  return parse(static_cast<int>(args.size()), args.data()).error;
}

TEST(BotsOptions, ABadValueNamesItsFlagAndBounds) {
  // Covers both spellings, "--flag value" and "--flag=value". 0 and 256 lie one step outside their
  // ranges, and a flag at the end with no value is reported as ''.
  const Case cases[] = {
      {{"--rooms", "0"}, "--rooms needs a whole number from 1 to 1000, got '0'"},
      {{"--players=256"}, "--players needs a whole number from 1 to 255, got '256'"},
      {{"--seconds"}, "--seconds needs a whole number from 1 to 3600, got ''"},
      {{"--server", "nowhere"}, "--server needs HOST:PORT, got 'nowhere'"},
      {{"--rooms", "2", "--fly"}, "unknown flag '--fly'"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(ParseBotsOptions, c.args), c.error) << c.args[0];
  std::vector<const char*> good{"brimhold-bots", "--server", "127.0.0.1:6000", "--rooms=3", "--brains"};
  const BotsOptionsParse parse = ParseBotsOptions(static_cast<int>(good.size()), good.data());
  ASSERT_EQ(parse.error, "");
  EXPECT_EQ(parse.options.host, "127.0.0.1");
  EXPECT_EQ(parse.options.port, 6000);
  EXPECT_EQ(parse.options.rooms, 3);
  EXPECT_TRUE(parse.options.brains);
  EXPECT_NE(BotsUsage().find("  --rooms R            rooms to fill (default 1)\n"), std::string::npos);
}

TEST(ServerOptions, BadValuesAndAFolderGivenAsTheConfigAreRefused) {
  // Kept in a variable because the --config case below points into it.
  const std::string folder = std::filesystem::temp_directory_path().string();
  const Case cases[] = {
      {{"--fill-rooms", "1"}, "--fill-rooms needs a whole number from 2 to 32, got '1'"},
      {{"--port", "65536"}, "--port needs a whole number from 0 to 65535, got '65536'"},
      {{"--guard", "loud"}, "--guard takes off, report or enforce, got 'loud'"},
      {{"--config", folder.c_str()}, folder + ": is a folder, not a file"},
      {{"--listen"}, "unknown flag '--listen'"},
  };
  // Binds the default data folder, so that ErrorOf can call this parser with two arguments like
  // the other.
  const auto parse = [](int argc, const char* const* argv) { return ParseServerOptions(argc, argv, "data"); };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(parse, c.args), c.error) << c.args[0];
}

TEST(ServerOptions, TheFlagsBesideTheConfigFileWin) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("brimhold-server-options-" + std::to_string(::getpid()) + ".conf");
  // The temporary stream closes at the end of the statement, so the settings are on disk before
  // the parser reads them.
  std::ofstream(file) << "port = 6001\nregion = asia\nmaxRooms = 7\n";
  // The port is in both places and must come out as 6002; region and maxRooms are in the file
  // alone and must survive.
  std::vector<const char*> args{"brimhold-server", "--config", file.c_str(), "--port=6002", "--fill-rooms", "8"};
  const ServerOptionsParse parse = ParseServerOptions(static_cast<int>(args.size()), args.data(), "data");
  // Removed before the first assertion, so a failed one leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_EQ(parse.error, "");
  EXPECT_EQ(parse.options.config.port, 6002);
  EXPECT_EQ(parse.options.config.region, "asia");
  EXPECT_EQ(parse.options.config.maxRooms, 7u);
  EXPECT_EQ(parse.options.fillRooms, 8);
  EXPECT_EQ(parse.options.dataFolder, "data");
}

}  // namespace
}  // namespace brimhold
