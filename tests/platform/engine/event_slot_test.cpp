/*
 * Exercises EventSlot on its own, without an engine: listeners are added, the slot is raised, and
 * the calls they write down are compared with the expected order. Adding returns a Registration
 * that owns the subscription, so dropping or resetting it removes the listener. The harder cases
 * change the listener list while a raise is walking it, or let listeners throw.
 */
#include "platform/engine/event_slot.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

using IntSlot = EventSlot<std::function<void(int)>>;

class EventSlotTest : public ::testing::Test {
protected:
  // A context of its own keeps the log capture away from other tests.
  ClientContext context_{"slot-test"};
  ContextScope scope_{context_};
  LogCapture log_;
  std::vector<std::string> calls_;
  IntSlot slot_;
  std::vector<Registration> kept_;

  // A raise of 4 reaches listener a as a4. The caller must hold the returned Registration, since
  // discarding it would unsubscribe at once.
  Registration Record(const std::string& name) {
    return slot_.Add([this, name](int value) { calls_.push_back(name + std::to_string(value)); });
  }
  // A listener for the rest of the test.
  void Keep(Registration registration) { kept_.push_back(std::move(registration)); }
};

TEST_F(EventSlotTest, EmptySlotRaisesSilently) {
  slot_.Raise(1);
  EXPECT_TRUE(slot_.Empty());
  EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(EventSlotTest, ListenersRunInSubscriptionOrder) {
  Keep(Record("a"));
  Keep(Record("b"));
  Keep(Record("c"));
  slot_.Raise(4);
  EXPECT_EQ(calls_, (std::vector<std::string>{"a4", "b4", "c4"}));
}

TEST_F(EventSlotTest, RemovedListenerIsNotCalledAndRegistrationsAreSingleUse) {
  Keep(Record("a"));
  Registration b = Record("b");
  EXPECT_TRUE(b.Active());
  b.Reset();
  EXPECT_FALSE(b.Active());
  b.Reset();
  EXPECT_FALSE(slot_.Add(nullptr).Active());
  slot_.Raise(1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"a1"}));
  EXPECT_EQ(slot_.Count(), 1u);
  {
    const Registration scoped = Record("c");
    EXPECT_EQ(slot_.Count(), 2u);
  }
  EXPECT_EQ(slot_.Count(), 1u);  // gone with its registration
}

TEST_F(EventSlotTest, ARegistrationMayOutliveItsSlot) {
  Registration outliving;
  {
    IntSlot shortLived;
    outliving = shortLived.Add([](int) {});
  }
  outliving.Reset();
  EXPECT_FALSE(outliving.Active());
}

TEST_F(EventSlotTest, ListenerAddedDuringRaiseWaitsForTheNextRaise) {
  Keep(slot_.Add([this](int) {
    // The guard adds the second listener during the first raise, while the journal is still empty.
    // The result has late2 but no late1, so the raise in progress did not reach it.
    if (calls_.empty()) Keep(Record("late"));
    calls_.push_back("adder");
  }));
  slot_.Raise(1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"adder"}));
  slot_.Raise(2);
  EXPECT_EQ(calls_, (std::vector<std::string>{"adder", "adder", "late2"}));
}

TEST_F(EventSlotTest, ListenerRemovedDuringRaiseIsSkippedAtOnce) {
  Registration later;
  Keep(slot_.Add([&](int) {
    calls_.push_back("remover");
    later.Reset();
  }));
  later = Record("later");
  slot_.Raise(1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"remover"}));
  EXPECT_EQ(slot_.Count(), 1u);
}

TEST_F(EventSlotTest, ListenerMayRemoveItselfWhileRunning) {
  Registration self;
  // The capture is large enough to live on the heap, so freeing it early would show
  // under the address sanitizer.
  std::string padding(64, 'x');
  self = slot_.Add([this, &self, padding](int) {
    // The function goes on using its captures after dropping its own registration, so the slot
    // must keep the callable alive until the call returns.
    self.Reset();
    calls_.push_back("once" + padding.substr(0, 1));
  });
  Keep(Record("b"));
  slot_.Raise(1);
  slot_.Raise(2);
  EXPECT_EQ(calls_, (std::vector<std::string>{"oncex", "b1", "b2"}));
}

TEST_F(EventSlotTest, NestedRaiseKeepsBothRaisesSound) {
  Registration victim;
  Keep(slot_.Add([&](int depth) {
    calls_.push_back("outer" + std::to_string(depth));
    if (depth == 0) {
      // The inner raise writes outer1 and v1 before the victim is reset, so the outer raise finds
      // the victim gone and there is no v0.
      slot_.Raise(1);
      victim.Reset();
    }
  }));
  victim = Record("v");
  slot_.Raise(0);
  // The nested raise ran both listeners; the outer raise then skips the removed one.
  EXPECT_EQ(calls_, (std::vector<std::string>{"outer0", "outer1", "v1"}));
  EXPECT_EQ(slot_.Count(), 1u);
}

TEST_F(EventSlotTest, ThrowingListenerIsLoggedAndOthersStillRun) {
  Keep(slot_.Add([](int) { throw std::runtime_error("boom"); }));
  // An int is not a std::exception and carries no message, so the count of two errors is what
  // shows it was logged too.
  Keep(slot_.Add([](int) { throw 42; }));
  Keep(Record("after"));
  slot_.Raise(3);
  EXPECT_EQ(calls_, (std::vector<std::string>{"after3"}));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Event listener failed: boom"));
  EXPECT_EQ(log_.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace brimhold
