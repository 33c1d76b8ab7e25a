#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace brimhold::test_files {

// A path in the temporary folder that no other test uses, nor the same test in another run
// of the suite at the same time: the process and the running test are in its name.
inline std::filesystem::path ScratchPath(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string unique = "brimhold-" + std::to_string(::getpid());
  if (test) unique += std::string("-") + test->test_suite_name() + "." + test->name();
  for (char& c : unique)
    if (c == '/') c = '_';  // parameterised tests
  return std::filesystem::temp_directory_path() / (unique + "-" + name);
}

}  // namespace brimhold::test_files
