/*
 * Runs the whole program in-process through GameMain and judges it by its exit code and by what it
 * printed to stderr. Program builds the argument vector, enters a fresh client context and
 * captures stderr around the call, then hands both results back as one ProgramRun. Nicknames that
 * fit are put straight to NicknameProblem instead, so no game has to start for them.
 */
#include "game_main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nickname_check.h"
#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct ProgramRun {
  int exitCode;
  std::string errors;
};

// The program, on a client context of its own, with what it wrote to stderr.
ProgramRun Program(std::vector<std::string> args) {
  ClientContext context("program");
  ContextScope scope(context);
  args.insert(args.begin(), "brimhold");
  // These pointers refer into the strings of args, so args must not change between this loop and
  // the end of GameMain.
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  ::testing::internal::CaptureStderr();
  const int code = GameMain(static_cast<int>(argv.size()), argv.data());
  return {code, ::testing::internal::GetCapturedStderr()};
}

TEST(GameMain, RefusesANicknameTheServerWouldRefuseBeforeConnecting) {
  // The limit counts bytes, and 65 is one over it. The second nickname has only 44 bytes, so it
  // can fail on its encoding alone: 22 lead bytes in a row are never followed by the continuation
  // byte each one needs.
  struct Case {
    std::string nickname, says;
  } cases[] = {
      {std::string(65, 'n'), "65 bytes long; at most 64"},
      {std::string(22, '\xC3') + std::string(22, '\xA9'), "not valid UTF-8"},
      {"Ana\xC3", "not valid UTF-8"},
      {"Ana\tBo", "control character"},
      {"Ana\xC2\x85", "control character"},  // U+0085, a C1 control
      {"   ", "blank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const ProgramRun run =
        Program({"--headless", "--frames", "1", "--nickname", c.nickname, "--server", "127.0.0.1:9"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("brimhold: --nickname: "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("Connecting"), std::string::npos) << run.errors;
  }
}

TEST(GameMain, TakesNicknamesThatFit) {
  for (const std::string& nickname :
       {std::string("Ana"), std::string(64, 'n'), std::string("Zoë the 2nd"), std::string("名前")})
    EXPECT_EQ(NicknameProblem(nickname), "") << nickname;
}

TEST(GameMain, ABadCommandLineExitsWithTwoAndTheUsage) {
  const ProgramRun run = Program({"--frames", "many"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("usage: brimhold"), std::string::npos);
}

}  // namespace
}  // namespace brimhold
