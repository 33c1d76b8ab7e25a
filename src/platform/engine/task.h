#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace brimhold {

class TaskScheduler;

// What a suspended task waits for.
struct TaskWait {
  enum class Kind { Frame, EndOfFrame, ScaledTime, RealTime, Condition, Child };
  Kind kind = Kind::Frame;
  std::int64_t earliestFrame = 0;  // not resumed in an earlier frame
  double until = 0;                // ScaledTime, RealTime
  std::function<bool()> done;      // Condition
  std::uint64_t child = 0;         // Child: the task id waited for
};

// Return type of a task coroutine: `Task Blink() { co_await WaitForSeconds(1); ... }`.
// Start it with Component::StartTask. A task that throws is logged and ended. Awaiting a
// Task from another task runs it under the same component and continues when it ends.
class Task {
public:
  struct promise_type {
    TaskScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    TaskWait wait;
    bool failed = false;
    std::string failure;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  // Gives the coroutine frame to the caller, which must destroy it.
  Handle Release() { return std::exchange(handle_, {}); }

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
  explicit Task(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Identifies a started task; empty when a start was refused.
struct TaskHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TaskHandle&) const = default;
};

// The waits a task can co_await. Seconds waits are measured from the moment of the
// await; every wait except EndOfFrame resumes in a later frame at the earliest.
namespace task_wait {
struct Awaitable {
  TaskWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle task);
  void await_resume() const noexcept {}
};
}  // namespace task_wait

task_wait::Awaitable NextFrame();
task_wait::Awaitable EndOfFrame();
task_wait::Awaitable WaitForSeconds(double seconds);
task_wait::Awaitable WaitForSecondsRealtime(double seconds);
task_wait::Awaitable WaitUntil(std::function<bool()> condition);
task_wait::Awaitable WaitWhile(std::function<bool()> condition);

}  // namespace brimhold
