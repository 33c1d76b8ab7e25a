/*
 * Checks how a command line turns into launch options or into a refusal with a reason. Each test
 * hands its flags to a small helper, which puts a program name in front and calls
 * ParseLaunchOptions, and then looks at the error and the options that come back. An empty error
 * means the line was accepted, so the longer tests assert that before they read the options.
 * Refused lines sit in tables that pair the flags with the exact message, so new wording in the
 * parser has to be repeated here.
 */
#include "launch_options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <vector>

namespace brimhold {
namespace {

// The vector is taken by value, so putting the program name at its front changes only this copy.
// An empty list still gives a count of 1, as a start without flags does.
LaunchParse Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "brimhold");
  return ParseLaunchOptions(static_cast<int>(args.size()), args.data());
}

// One refused command line, without the program name, and the whole message expected for it.
struct Case {
  std::vector<const char*> args;
  const char* error;
};

TEST(LaunchOptions, UnderstoodFlags) {
  // Both ways to give a value are mixed here: as the next argument (--frames 30) and after an
  // equals sign (--data=/tmp/d).
  const LaunchParse parse = Parse({"--headless", "--frames", "30", "--data=/tmp/d", "--prefs", "p.db"});
  ASSERT_EQ(parse.error, "");
  EXPECT_TRUE(parse.options.headless);
  EXPECT_EQ(parse.options.frames, 30);
  EXPECT_EQ(parse.options.dataFolder, "/tmp/d");
  EXPECT_EQ(parse.options.prefsPath, "p.db");
  EXPECT_EQ(Parse({"--frames=7"}).options.frames, 7);
  EXPECT_EQ(Parse({"--seconds=31536000"}).options.seconds, 31536000);  // the most it takes
}

TEST(LaunchOptions, MatchFlags) {
  const LaunchParse parse =
      Parse({"--server", "127.0.0.1:5055", "--nickname=ada", "--seconds", "40", "--round-seconds=30"});
  ASSERT_EQ(parse.error, "");
  // Stops the test when no server was read, because the next two lines look through it with ->.
  ASSERT_TRUE(parse.options.server);
  EXPECT_EQ(parse.options.server->host, "127.0.0.1");
  EXPECT_EQ(parse.options.server->port, 5055);
  EXPECT_EQ(parse.options.nickname, "ada");
  EXPECT_EQ(parse.options.seconds, 40);
  EXPECT_EQ(parse.options.roundSeconds, 30);
  EXPECT_EQ(Parse({"--summary", "ada.json"}).options.summaryPath, "ada.json");
  EXPECT_EQ(Parse({"--summary=ada.json"}).options.summaryPath, "ada.json");
  EXPECT_EQ(Parse({}).options.summaryPath, "");
  EXPECT_EQ(Parse({"--say", "gl hf all"}).options.say, "gl hf all");
  EXPECT_EQ(Parse({}).options.say, "");
  EXPECT_EQ(Parse({"--region=asia"}).options.region, "asia");
  EXPECT_FALSE(Parse({}).options.server);
  EXPECT_FALSE(Parse({}).options.roundSeconds);
}

TEST(LaunchOptions, BotFlags) {
  const LaunchParse parse = Parse({"--bots", "7", "--bot-skill=hard"});
  ASSERT_EQ(parse.error, "");
  EXPECT_EQ(parse.options.bots, 7);
  EXPECT_EQ(parse.options.botSkill, BotSkill::Hard);
  // 31 is the largest count taken; the table of refusals below has 32, the first one past it.
  EXPECT_EQ(Parse({"--bots=31"}).options.bots, 31);
  EXPECT_EQ(Parse({}).options.bots, 0);
  EXPECT_EQ(Parse({}).options.botSkill, BotSkill::Normal);
}

TEST(LaunchOptions, ModeAndMapOfACreatedRoom) {
  const LaunchParse parse = Parse({"--mode", "gungame", "--map=overpass"});
  ASSERT_EQ(parse.error, "");
  EXPECT_EQ(parse.options.mode, GameMode::GunGame);
  EXPECT_EQ(parse.options.map, "Overpass");  // as the game spells it
  EXPECT_EQ(Parse({"--mode=tdm"}).options.mode, GameMode::TDM);
  EXPECT_EQ(Parse({"--mode", "ctf"}).options.mode, GameMode::CTF);
  EXPECT_EQ(Parse({"--mode", "ffa"}).options.mode, GameMode::FFA);
  EXPECT_FALSE(Parse({}).options.mode);
  EXPECT_EQ(Parse({}).options.map, "");
}

TEST(LaunchOptions, BadCommandLinesAreRefusedWithAReason) {
  // A missing number is reported as an empty value in quotes. A number past the limit gets the "at
  // most" message even when it is too long for a 64-bit integer, rather than being called no
  // number. Mode names must be in lower case, though a map may be, and --headlessness shows that
  // starting like a known flag is not enough.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a positive whole number, got ''"},
      {{"--frames", "0"}, "--frames needs a positive whole number, got '0'"},
      {{"--frames", "12x"}, "--frames needs a positive whole number, got '12x'"},
      {{"--frames=-3"}, "--frames needs a positive whole number, got '-3'"},
      {{"--data"}, "--data needs a path"},
      {{"--prefs="}, "--prefs needs a path"},
      {{"--summary"}, "--summary needs a path"},
      {{"--seconds", "0"}, "--seconds needs a positive whole number, got '0'"},
      {{"--round-seconds"}, "--round-seconds needs a positive whole number, got ''"},
      {{"--seconds", "10000000000"}, "--seconds must be at most 31536000, got '10000000000'"},
      {{"--frames=99999999999999999999999"}, "--frames must be at most 1000000000, got '99999999999999999999999'"},
      {{"--round-seconds", "86401"}, "--round-seconds must be at most 86400, got '86401'"},
      {{"--bots", "32"}, "--bots needs a whole number from 1 to 31, got '32'"},
      {{"--bots=x"}, "--bots needs a whole number from 1 to 31, got 'x'"},
      {{"--bot-skill", "expert"}, "--bot-skill needs easy, normal or hard, got 'expert'"},
      {{"--server", "localhost"}, "--server needs HOST:PORT, got 'localhost'"},
      {{"--server=:5055"}, "--server needs HOST:PORT, got ':5055'"},
      {{"--server", "h:70000"}, "--server needs HOST:PORT, got 'h:70000'"},
      {{"--nickname="}, "--nickname needs a name"},
      {{"--mode", "TDM"}, "--mode needs ffa, tdm, ctf or gungame, got 'TDM'"},
      {{"--mode"}, "--mode needs ffa, tdm, ctf or gungame, got ''"},
      {{"--map", "Moon"}, "--map needs Urban, Downtown, Capital or Overpass, got 'Moon'"},
      {{"--map=../maps/urban"}, "--map needs Urban, Downtown, Capital or Overpass, got '../maps/urban'"},
      {{"--say"}, "--say needs a text"},
      {{"--region="}, "--region needs a region code"},
      {{"--fly"}, "unknown flag '--fly'"},
      {{"--headlessness"}, "unknown flag '--headlessness'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
}

// A file the game writes goes into a folder that exists; a missing one, even at the top of
// the file system, is refused rather than made.
TEST(LaunchOptions, AFileInAMissingFolderIsRefused) {
  const Case cases[] = {
      {{"--prefs", "/brimhold-no-such-folder/p.db"}, "--prefs: the folder '/brimhold-no-such-folder' does not exist"},
      {{"--summary=/brimhold-no-such-folder/s.json"},
       "--summary: the folder '/brimhold-no-such-folder' does not exist"},
      {{"--summary", "/tmp/brimhold-no-such-folder/deeper/s.json"},
       "--summary: the folder '/tmp/brimhold-no-such-folder/deeper' does not exist"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args[1];
  // The message alone does not show that nothing was made, so the disk is checked after the
  // refusals.
  EXPECT_FALSE(std::filesystem::exists("/brimhold-no-such-folder"));
  EXPECT_EQ(Parse({"--summary", "/tmp/s.json", "--prefs", "p.db"}).error, "");  // here, or a folder that exists
}

}  // namespace
}  // namespace brimhold
