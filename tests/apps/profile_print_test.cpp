/*
 * Checks that printing a stored profile writes the expected text and leaves the preferences file
 * as it was. Each test fills a database in a folder of its own, runs the real option parser and
 * PrintProfile on it, and compares the captured output and the exit code.
 */
#include "profile_print.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/context/client_context.h"
#include "platform/prefs/pref_store.h"
#include "profile/save_data_bundle.h"

namespace brimhold {
namespace {

class ProfilePrint : public ::testing::Test {
protected:
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Returns the exit code and puts what was printed into out. The checks on the parse are EXPECT,
  // not ASSERT, because a GoogleTest ASSERT can only be used in a function that returns void.
  int Print(std::string* out) {
    std::vector<const char*> args{"brimhold", "--profile", "--prefs", path_.c_str()};
    const LaunchParse parse = ParseLaunchOptions(static_cast<int>(args.size()), args.data());
    EXPECT_EQ(parse.error, "");
    EXPECT_TRUE(parse.options.profile);
    ::testing::internal::CaptureStdout();
    const int code = PrintProfile(parse.options);
    *out = ::testing::internal::GetCapturedStdout();
    return code;
  }

  // The order of these members matters: the scope refers to the context and so must be destroyed
  // before it, and path_ is built from dir_.
  ClientContext context_{"print"};
  ContextScope scope_{context_};
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("brimhold-print-" + std::to_string(getpid()));
  std::string path_ = (dir_ / "prefs.db").string();
};

TEST_F(ProfilePrint, PrintsTheStoredProfileAndChangesNothing) {
  const SaveDataBundle bundle("Default", "Quill", "eu", 3, 2, 1, 450, 0, std::vector<std::string>{"ada"}, {}, {}, {});
  const std::string text = SaveDataBundle::ToJson(bundle);
  PrefStore::Open(path_)->SetString("path-Default", text);
  std::string out;
  EXPECT_EQ(Print(&out), 0);
  EXPECT_EQ(out, bundle.ToString() + "\n\nHeadshots: 2\n");
  EXPECT_EQ(PrefStore::Open(path_)->GetString("path-Default"), text);
}

TEST_F(ProfilePrint, ANewFileShowsANewProfileAndAMissingOneIsAnError) {
  PrefStore::Open(path_)->SetInt("Kills", 7);  // the older preference profile only
  std::string out;
  EXPECT_EQ(Print(&out), 0);
  EXPECT_NE(out.find("FileName: Default\n"), std::string::npos);
  EXPECT_NE(out.find("Kills: 7\n"), std::string::npos);
  // The folder exists but the file does not. The print must fail with code 1 and no output, and
  // must not create the file by opening it.
  path_ = (dir_ / "missing.db").string();
  EXPECT_EQ(Print(&out), 1);
  EXPECT_EQ(out, "");
  EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
}  // namespace brimhold
