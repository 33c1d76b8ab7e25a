// Every test runs its clients inside their own contexts: a test that reaches the process
// default while it has contexts of its own has lost a ContextScope, and the run fails
// naming it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

std::vector<std::string>& Offenders() {
  static std::vector<std::string> offenders;
  return offenders;
}

class StrayDefaultListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { before_ = ClientContext::StrayDefaultUses(); }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    const int uses = ClientContext::StrayDefaultUses() - before_;
    if (uses > 0)
      Offenders().push_back(std::string(test.test_suite_name()) + "." + test.name() + " (" + std::to_string(uses) +
                            " uses)");
  }
  int before_ = 0;
};

class StrayDefaultCheck : public ::testing::Environment {
  void TearDown() override {
    for (const std::string& offender : Offenders())
      ADD_FAILURE() << offender << " used the default client context while it had contexts of its own";
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StrayDefaultListener);
  ::testing::AddGlobalTestEnvironment(new StrayDefaultCheck);
  return true;
}();

}  // namespace
}  // namespace brimhold
