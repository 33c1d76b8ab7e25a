/*
 * Exercises coroutine tasks run by a component: frame, timed, conditional and end-of-frame waits,
 * awaiting another task, and the ways a task ends. StartTask runs a task up to its first wait at
 * once, and stepping the engine resumes it when that wait is over. Tasks report through references
 * to the test's variables, so those variables must outlive the task. A frame lasts 0.02 s, which
 * fixes the frame counts used here.
 */
#include <stdexcept>

#include "engine_fixture.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

// Counts live instances, to see that a stopped task's frame really is destroyed.
struct Witness {
  explicit Witness(int& alive) : Alive(alive) { ++Alive; }
  ~Witness() { --Alive; }
  // A copy would lower the counter in its destructor without having raised it, so copying is ruled
  // out.
  Witness(const Witness&) = delete;
  Witness& operator=(const Witness&) = delete;
  int& Alive;
};

struct Runner : Component {};

class TaskTest : public EngineTest {
protected:
  Runner& runner_ = *GameObject::Create("runner")->AddComponent<Runner>();
  std::vector<std::string> steps_;
};

Task Sequence(std::vector<std::string>& steps) {
  steps.push_back("begin");
  co_await NextFrame();
  steps.push_back("frame");
  co_await WaitForSeconds(0.1);
  steps.push_back("seconds");
}

TEST_F(TaskTest, ATaskRunsToItsFirstWaitAtOnceThenFollowsItsWaits) {
  TaskHandle handle = runner_.StartTask(Sequence(steps_));
  EXPECT_EQ(steps_, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(world_.tasks.IsRunning(handle));
  Frames(1);
  EXPECT_EQ(steps_.back(), "frame");
  // The 0.1 s wait begins in frame 1, where the task resumed. Four more frames give 0.08 s, and
  // the fifth ends the wait.
  Frames(4);
  EXPECT_EQ(steps_.back(), "frame");
  Frames(1);
  EXPECT_EQ(steps_.back(), "seconds");
  EXPECT_FALSE(world_.tasks.IsRunning(handle));
}

Task WaitScaledAndReal(double seconds, bool realtime, bool& done) {
  if (realtime)
    co_await WaitForSecondsRealtime(seconds);
  else
    co_await WaitForSeconds(seconds);
  done = true;
}

TEST_F(TaskTest, ScaledWaitsStopWithTimeScaleZeroAndRealtimeWaitsDoNot) {
  bool scaledDone = false, realDone = false;
  runner_.StartTask(WaitScaledAndReal(0.05, false, scaledDone));
  runner_.StartTask(WaitScaledAndReal(0.05, true, realDone));
  // Both tasks are already waiting when scaled time stops. Five frames take the realtime wait past
  // its 0.05 s while the scaled one gains nothing.
  world_.time.SetTimeScale(0);
  Frames(5);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(realDone);
  world_.time.SetTimeScale(1);
  // Three frames at normal scale add 0.06 s, enough for the 0.05 s still owed.
  Frames(3);
  EXPECT_TRUE(scaledDone);
}

Task WaitOn(bool untilMode, const bool& flag, bool& done) {
  if (untilMode)
    co_await WaitUntil([&] { return flag; });
  else
    co_await WaitWhile([&] { return flag; });
  done = true;
}

TEST_F(TaskTest, ConditionWaitsCheckEachFrame) {
  bool flag = false, untilDone = false, whileDone = false;
  bool busy = true;
  runner_.StartTask(WaitOn(true, flag, untilDone));
  runner_.StartTask(WaitOn(false, busy, whileDone));
  Frames(3);
  EXPECT_FALSE(untilDone);
  EXPECT_FALSE(whileDone);
  flag = true;
  busy = false;
  Frames(1);
  EXPECT_TRUE(untilDone);
  EXPECT_TRUE(whileDone);
}

Task Endless(int& alive, int& ticks) {
  // Lives in the coroutine frame because the loop never ends; its destructor runs only when the
  // frame is destroyed from outside.
  Witness witness(alive);
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

TEST_F(TaskTest, StoppingEndsTasksOneByOneOrAllAndFreesTheirFrames) {
  int alive = 0, ticksA = 0, ticksB = 0;
  TaskHandle a = runner_.StartTask(Endless(alive, ticksA));
  runner_.StartTask(Endless(alive, ticksB));
  EXPECT_EQ(alive, 2);
  // The frame is destroyed during this call, without waiting for the next engine step.
  runner_.StopTask(a);
  EXPECT_EQ(alive, 1);
  Frames(2);
  // Starting a task counts one tick at once. A was stopped before a frame ran and stays at 1; B
  // adds two frames and reaches 3.
  EXPECT_EQ(ticksA, 1);
  EXPECT_EQ(ticksB, 3);
  runner_.StopAllTasks();
  EXPECT_EQ(alive, 0);
}

TEST_F(TaskTest, DisablingOrDestroyingTheComponentStopsItsTasks) {
  int alive = 0, ticks = 0;
  runner_.StartTask(Endless(alive, ticks));
  runner_.SetEnabled(false);
  EXPECT_EQ(alive, 0);

  runner_.SetEnabled(true);
  runner_.StartTask(Endless(alive, ticks));
  runner_.gameObject().SetActive(false);
  EXPECT_EQ(alive, 0);

  runner_.gameObject().SetActive(true);
  runner_.StartTask(Endless(alive, ticks));
  Destroy(&runner_.gameObject());
  // Disabling and deactivating stop the task immediately, but destruction is deferred, so a frame
  // must run before the count drops.
  Frames(1);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(world_.tasks.RunningCount(), 0u);
}

Task DisablesItsOwnObject(Component& owner, int& alive, bool& continued) {
  Witness witness(alive);
  co_await NextFrame();
  owner.gameObject().SetActive(false);  // stops this very task
  // A coroutine cannot be destroyed while it is executing, so the body runs on to its next wait
  // and is ended there. The line after that wait is never reached, which leaves the flag true.
  continued = true;
  co_await NextFrame();
  continued = false;
}

TEST_F(TaskTest, ATaskThatStopsItselfEndsAfterItsNextWait) {
  int alive = 0;
  bool continued = false;
  runner_.StartTask(DisablesItsOwnObject(runner_, alive, continued));
  Frames(3);
  EXPECT_TRUE(continued);
  EXPECT_EQ(alive, 0);
}

Task Throws(int& alive) {
  Witness witness(alive);
  // Waiting first makes the exception come out while the engine is resuming the task, not inside
  // StartTask.
  co_await NextFrame();
  throw std::runtime_error("task broke");
}

TEST_F(TaskTest, ATaskThatThrowsIsLoggedAndEnded) {
  LogCapture log;
  int alive = 0;
  TaskHandle handle = runner_.StartTask(Throws(alive));
  EXPECT_NO_THROW(Frames(2));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Task failed: task broke"));
  EXPECT_FALSE(world_.tasks.IsRunning(handle));
  EXPECT_EQ(alive, 0);
}

Task Child(std::vector<std::string>& steps) {
  co_await WaitForSeconds(0.04);
  steps.push_back("child");
}

Task Parent(std::vector<std::string>& steps) {
  co_await Child(steps);
  steps.push_back("parent");
}

TEST_F(TaskTest, AwaitingATaskContinuesWhenItEnds) {
  runner_.StartTask(Parent(steps_));
  // Two frames cover the child's 0.04 s. The parent is resumed one frame later, not in the frame
  // in which the child ends.
  Frames(2);
  EXPECT_EQ(steps_, (std::vector<std::string>{"child"}));
  Frames(1);
  EXPECT_EQ(steps_, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(TaskTest, StartingOnAnInactiveComponentIsRefused) {
  LogCapture log;
  int alive = 0, ticks = 0;
  runner_.SetEnabled(false);
  EXPECT_FALSE(runner_.StartTask(Endless(alive, ticks)));
  // A refused task leaves no witness alive, so no coroutine frame is left behind.
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Task refused"));
}

Task EndOfFrameTwice(std::vector<std::string>& steps) {
  co_await EndOfFrame();
  steps.push_back("first end");
  // This wait is requested while end-of-frame tasks are being resumed; it must hold until the next
  // frame, or both steps would land in the first.
  co_await EndOfFrame();
  steps.push_back("second end");
}

TEST_F(TaskTest, EndOfFrameWaitsResumeOncePerFrame) {
  runner_.StartTask(EndOfFrameTwice(steps_));
  Frames(1);
  EXPECT_EQ(steps_, (std::vector<std::string>{"first end"}));
  Frames(1);
  EXPECT_EQ(steps_, (std::vector<std::string>{"first end", "second end"}));
}

}  // namespace
}  // namespace brimhold::testing
