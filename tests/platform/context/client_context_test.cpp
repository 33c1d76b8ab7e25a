/*
 * Checks that state, logging and the notion of a current client stay separate between contexts. A
 * ContextScope makes its context current and restores the previous one when it ends. Further tests
 * cover use of the process default while other contexts live, and which context is current during
 * teardown.
 */
#include "platform/context/client_context.h"

#include <gtest/gtest.h>

#include <thread>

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
  // Get on the context itself needs no scope and returns the same Counter that was changed inside
  // one.
  EXPECT_EQ(a.Get<Counter>().value, 5);
  // Find does not create what it looks for, unlike Get, so a sink that was never used is null.
  EXPECT_EQ(b.Find<LogSink>(), nullptr);
}

TEST(ClientContext, ScopesNestAndRestore) {
  ClientContext outer("outer");
  ContextScope so(outer);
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
  // The error logged under b went to the inner capture only.
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].context, "Player");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "from a"));
}

// On a thread of its own, so that this thread's count of stray uses stays clean.
TEST(ClientContext, TheDefaultReachedWhileOwnContextsLiveIsWarnedOncePerStretch) {
  ClientContext& processDefault = ClientContext::Current();
  // Created with the default context current, because the warnings about stray uses are logged
  // there.
  LogCapture capture;
  int uses = 0;
  std::thread([&] {
    ClientContext::Current();  // no own context yet: the default is the one to use
    {
      ClientContext a("a");
      EXPECT_EQ(&ClientContext::Current(), &processDefault);
      ClientContext::Current();
      ContextScope scope(a);
      ClientContext::Current();  // scoped: fine
    }
    {
      ClientContext b("b");
      ClientContext::Current();
    }
    // Read on the worker itself, since the count is kept per thread; the join makes the result
    // available below.
    uses = ClientContext::StrayDefaultUses();
  }).join();
  // Two uses while a lives without a scope and one while b does make three, but each stretch warns
  // only once, giving two warnings.
  EXPECT_EQ(uses, 3);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "a ContextScope is missing"));
}

TEST(ClientContext, AContextIsCurrentWhileItsStatesAreTornDown) {
  struct Witness {
    ClientContext** seen = nullptr;
    ~Witness() {
      if (seen) *seen = &ClientContext::Current();
    }
  };
  ClientContext outer("outer");
  ContextScope so(outer);
  ClientContext* seen = nullptr;
  const ClientContext* dying = nullptr;
  {
    ClientContext a("a");
    dying = &a;
    // No scope is opened for a, so outer is current when a is destroyed. The witness must still
    // see a as current, and outer must be back afterwards.
    a.Get<Witness>().seen = &seen;
  }
  // The saved address is only compared, as the context it named is gone.
  EXPECT_EQ(seen, dying);
  EXPECT_EQ(&ClientContext::Current(), &outer);
}

}  // namespace
}  // namespace brimhold
