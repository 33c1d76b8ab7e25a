/*
 * Checks calls scheduled by name on a component: when they fire, how they are cancelled and when
 * they are refused. The fixture makes one component whose registered callback counts its runs; the
 * tests schedule it, advance the engine with Frames and read the counter. A frame lasts 0.02 s, so
 * a delay turns into an exact number of frames.
 */
#include "engine_fixture.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

struct Caller : Component {
  int fired = 0;
  Caller() {
    RegisterInvokable("Tick", [this] { ++fired; });
  }
};

class InvokeTest : public EngineTest {
protected:
  Caller& caller_ = *GameObject::Create("caller")->AddComponent<Caller>();
};

TEST_F(InvokeTest, ADelayedCallFiresOnceWhenItsTimeComes) {
  caller_.Invoke("Tick", 0.1f);
  EXPECT_TRUE(caller_.IsInvoking("Tick"));
  // Four frames reach 0.08 s, short of the 0.1 s delay; the fifth reaches it and the call fires.
  Frames(4);
  EXPECT_EQ(caller_.fired, 0);
  Frames(1);
  EXPECT_EQ(caller_.fired, 1);
  EXPECT_FALSE(caller_.IsInvoking("Tick"));
  Frames(10);
  EXPECT_EQ(caller_.fired, 1);
}

TEST_F(InvokeTest, ARepeatingCallKeepsItsRateUntilCancelledByName) {
  caller_.InvokeRepeating("Tick", 0.04f, 0.1f);
  Frames(2);
  EXPECT_EQ(caller_.fired, 1);
  Frames(10);  // 0.24 s: fired at 0.04, 0.14, 0.24
  EXPECT_EQ(caller_.fired, 3);
  caller_.CancelInvoke("Tick");
  EXPECT_FALSE(caller_.IsInvoking("Tick"));
  Frames(20);
  EXPECT_EQ(caller_.fired, 3);
}

TEST_F(InvokeTest, CancelAllLeavesNoCalls) {
  int other = 0;
  caller_.Invoke("Tick", 0.1f);
  caller_.Invoke("Other", 0.1f, [&] { ++other; });
  EXPECT_TRUE(caller_.IsInvoking());
  caller_.CancelInvoke();
  EXPECT_FALSE(caller_.IsInvoking());
  Frames(10);
  // Both counters only go up, so a zero sum means that neither call fired.
  EXPECT_EQ(caller_.fired + other, 0);
}

TEST_F(InvokeTest, DisablingTheComponentOrItsObjectCancelsItsCalls) {
  for (bool viaObject : {false, true}) {
    caller_.InvokeRepeating("Tick", 0, 0.02f);
    if (viaObject)
      caller_.gameObject().SetActive(false);
    else
      caller_.SetEnabled(false);
    EXPECT_FALSE(caller_.IsInvoking("Tick"));
    Frames(3);
    EXPECT_EQ(caller_.fired, 0);
    // Both switches go back on so that the second pass starts from an active component, whichever
    // one was turned off.
    caller_.SetEnabled(true);
    caller_.gameObject().SetActive(true);
  }
}

TEST_F(InvokeTest, UnknownNamesAndBadRatesAreRefusedWithALogLine) {
  LogCapture log;
  caller_.Invoke("Missing", 0);
  caller_.InvokeRepeating("Tick", 0, 0);
  EXPECT_FALSE(caller_.IsInvoking());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to Invoke method: Missing couldn't be called."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Invoke repeat rate must be positive"));
}

TEST_F(InvokeTest, ACallMayScheduleAndCancelCallsAndTheNameIsTheKey) {
  int chained = 0;
  caller_.RegisterInvokable("Chain", [&] {
    ++chained;
    // A running call may schedule its own name again; the bound ends the chain at 3, well within
    // the five frames.
    if (chained < 3) caller_.Invoke("Chain", 0);
  });
  caller_.Invoke("Chain", 0);
  Frames(5);
  EXPECT_EQ(chained, 3);

  caller_.RegisterInvokable("Tick", [&] { chained = 100; });  // re-registering replaces
  caller_.Invoke("Tick", 0);
  Frames(1);
  EXPECT_EQ(chained, 100);
}

TEST_F(InvokeTest, CallsOfADestroyedComponentNeverFire) {
  int fired = 0;
  caller_.Invoke("Late", 0.1f, [&] { ++fired; });
  Destroy(&caller_.gameObject());
  // The component is gone after these frames, so the checks read the local counter and the world,
  // not caller_.
  Frames(10);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(world_.invokes.PendingCount(), 0u);
}

}  // namespace
}  // namespace brimhold::testing
