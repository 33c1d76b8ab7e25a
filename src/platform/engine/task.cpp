/*
 * Connects co_await in a task to the scheduler that resumes it. The free functions build a wait
 * description, which the awaiter hands to the scheduler noted in the task's promise; awaiting
 * another task starts it as a child instead. A Task owns its coroutine frame until Release gives
 * it away.
 */
#include "platform/engine/task.h"

#include "platform/engine/task_scheduler.h"
#include "platform/log/guarded_call.h"

namespace brimhold {

void Task::promise_type::unhandled_exception() {
  // Only recorded here; the scheduler logs it once the coroutine is done.
  failed = true;
  failure = CurrentExceptionReason();
}

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

bool Task::ChildAwaiter::await_suspend(Handle parent) {
  // Id 0 means the child already ended or could not start, so the parent goes on without
  // suspending.
  return parent.promise().scheduler->StartChild(parent, child) != 0;
}

namespace task_wait {
void Awaitable::await_suspend(Task::Handle task) {
  // Armed before it is stored, because Ready compares until with the clock as an absolute time.
  task.promise().scheduler->Arm(wait);
  task.promise().wait = std::move(wait);
}
}  // namespace task_wait

namespace {
task_wait::Awaitable Wait(TaskWait::Kind kind, double seconds = 0, std::function<bool()> done = {}) {
  TaskWait wait;
  wait.kind = kind;
  wait.until = seconds;
  wait.done = std::move(done);
  return task_wait::Awaitable{std::move(wait)};
}
}  // namespace

task_wait::Awaitable NextFrame() { return Wait(TaskWait::Kind::Frame); }
task_wait::Awaitable EndOfFrame() { return Wait(TaskWait::Kind::EndOfFrame); }
task_wait::Awaitable WaitForSeconds(double seconds) { return Wait(TaskWait::Kind::ScaledTime, seconds); }
task_wait::Awaitable WaitForSecondsRealtime(double seconds) { return Wait(TaskWait::Kind::RealTime, seconds); }
task_wait::Awaitable WaitUntil(std::function<bool()> condition) {
  return Wait(TaskWait::Kind::Condition, 0, std::move(condition));
}
task_wait::Awaitable WaitWhile(std::function<bool()> condition) {
  return Wait(TaskWait::Kind::Condition, 0, [condition = std::move(condition)] { return !condition(); });
}

}  // namespace brimhold
