/*
 * Checks that GuardedCall reports success as a bool, stops exceptions from spreading, and passes
 * the reason either to the log or to a handler.
 */
#include "platform/log/guarded_call.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

class GuardedCallTest : public ::testing::Test {
protected:
  // A context of its own keeps the log capture away from other tests.
  ClientContext context_{"guarded-call-test"};
  // Members are constructed in this order, so the capture is created while the test's own context
  // is current, and it is destroyed before the scope ends.
  ContextScope scope_{context_};
  LogCapture log_;
};

TEST_F(GuardedCallTest, ACallThatReturnsIsNotLogged) {
  int calls = 0;
  EXPECT_TRUE(GuardedCall([&] { ++calls; }, "Update failed"));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(GuardedCallTest, AFailureIsLoggedWithItsReasonAndObjectAndGoesNoFurther) {
  // The thrown 42 is no std::exception and so carries no text, which is why its line ends in a
  // fixed phrase.
  const struct {
    std::function<void()> call;
    std::string line;
  } cases[] = {
      {[] { throw std::runtime_error("boom"); }, "Update failed: boom"},
      {[] { throw 42; }, "Update failed: unknown exception"},
  };
  for (const auto& c : cases) {
    // The capture is shared by the cases, so it is emptied to count one error per case.
    log_.Clear();
    EXPECT_FALSE(GuardedCall(c.call, "Update failed", "crate"));
    ASSERT_EQ(log_.Count(LogLevel::Error), 1u) << c.line;
    EXPECT_EQ(log_.Entries()[0].message, c.line);
    EXPECT_EQ(log_.Entries()[0].context, "crate");
  }
}

TEST_F(GuardedCallTest, AFailureHandlerGetsTheReasonInsteadOfTheLog) {
  std::string reason;
  EXPECT_FALSE(
      GuardedCall([] { throw std::out_of_range("past the end"); }, [&](const std::string& why) { reason = why; }));
  // With a handler the bare reason arrives without any prefix, and the log stays empty.
  EXPECT_EQ(reason, "past the end");
  EXPECT_TRUE(log_.Entries().empty());
}

}  // namespace
}  // namespace brimhold
