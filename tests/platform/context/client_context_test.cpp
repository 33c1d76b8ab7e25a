#include "platform/context/client_context.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace brimhold {
namespace {

struct Counter {
  int value = 0;
};

TEST(ClientContext, StatesAreKeptPerContext) {
  ClientContext a("a"), b("b");
  {
    ContextScope scope(a);
    ClientContext::Current().Get<Counter>().value = 5;
  }
  {
    ContextScope scope(b);
    EXPECT_EQ(ClientContext::Current().Get<Counter>().value, 0);
    EXPECT_EQ(&ClientContext::Current(), &b);
  }
  EXPECT_EQ(a.Get<Counter>().value, 5);
  EXPECT_EQ(b.Find<LogSink>(), nullptr);
}

TEST(ClientContext, ScopesNestAndRestore) {
  ClientContext& outer = ClientContext::Current();
  ClientContext a("a"), b("b");
  {
    ContextScope sa(a);
    {
      ContextScope sb(b);
      EXPECT_EQ(&ClientContext::Current(), &b);
    }
    EXPECT_EQ(&ClientContext::Current(), &a);
  }
  EXPECT_EQ(&ClientContext::Current(), &outer);
}

TEST(ClientContext, LogCaptureSeesOnlyItsOwnContext) {
  ClientContext a("a"), b("b");
  ContextScope sa(a);
  LogCapture capture;
  {
    ContextScope sb(b);
    LogCapture other;
    LogError("from b");
    EXPECT_TRUE(other.Contains("from b"));
  }
  LogWarning("from a", "Player");
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].context, "Player");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "from a"));
}

}  // namespace
}  // namespace brimhold
