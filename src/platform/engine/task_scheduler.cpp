/*
 * Runs task coroutines from one list of records kept in start order. Launch runs a task at once up
 * to its first wait; later ResumeWaiting and ResumeEndOfFrame walk the list and resume tasks whose
 * wait is over. Ending a task only marks its record; Sweep removes marked records and destroys
 * their frames. The running_ count holds Sweep back while a task or a walk is active, because a
 * coroutine must not be destroyed while it executes.
 */
#include "platform/engine/task_scheduler.h"

#include <algorithm>

#include "platform/engine/clock.h"
#include "platform/log/guarded_call.h"

namespace brimhold {
namespace {

// Keeps the scheduler from sweeping records while it walks them or runs a task.
class RunningScope {
public:
  explicit RunningScope(int& running) : running_(running) { ++running_; }
  ~RunningScope() { --running_; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

private:
  int& running_;
};

}  // namespace

TaskScheduler::~TaskScheduler() {
  // A coroutine handle doesn't free its frame, so frames still suspended are destroyed here.
  for (auto& record : records_) record->coroutine.destroy();
}

TaskHandle TaskScheduler::Start(const Component& owner, std::string label, Task task) {
  Task::Handle coroutine = task.Release();
  if (!coroutine) return {};
  return TaskHandle{Launch(&owner, std::move(label), coroutine, 0)};
}

std::uint64_t TaskScheduler::Launch(const Component* owner, std::string label, Task::Handle coroutine,
                                    std::uint64_t parent) {
  auto record = std::make_unique<Record>();
  record->id = nextId_++;
  record->parent = parent;
  record->owner = owner;
  record->label = std::move(label);
  record->coroutine = coroutine;
  coroutine.promise().scheduler = this;
  coroutine.promise().id = record->id;
  // The record is on the heap, so this reference survives growth of records_ while the task runs;
  // the id is copied because Sweep may free the record.
  Record& started = *record;
  records_.push_back(std::move(record));
  const std::uint64_t id = started.id;
  Run(started);
  Sweep();
  return id;
}

std::uint64_t TaskScheduler::StartChild(Task::Handle parent, Task::Handle child) {
  const Record* parentRecord = FindRecord(parent.promise().id);
  if (!parentRecord) {
    // The child was released from its Task, so nothing else would destroy it.
    child.destroy();
    return 0;
  }
  const std::uint64_t id = Launch(parentRecord->owner, parentRecord->label, child, parentRecord->id);
  // The child has run up to its first wait; if it already ended, the parent needs no wait.
  if (!IsRunning(TaskHandle{id})) return 0;
  TaskWait wait;
  wait.kind = TaskWait::Kind::Child;
  // A parent stands before its child in the list, so when the child ends during a ResumeWaiting
  // pass, the parent goes on in the next pass.
  wait.earliestFrame = time_.frameCount();
  wait.child = id;
  parent.promise().wait = std::move(wait);
  return id;
}

void TaskScheduler::Stop(const Component& owner, TaskHandle task) {
  Record* record = FindRecord(task.id);
  // Another component's task is left alone; id 0 finds nothing, since ids start at 1.
  if (record && record->owner == &owner) End(*record);
  Sweep();
}

void TaskScheduler::StopAll(const Component& owner) {
  for (auto& record : records_)
    if (record->owner == &owner) End(*record);
  Sweep();
}

bool TaskScheduler::IsRunning(TaskHandle task) const {
  const Record* record = FindRecord(task.id);
  return record && !record->ended;
}

std::size_t TaskScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(), [](const auto& record) { return !record->ended; }));
}

void TaskScheduler::ResumeWaiting() {
  {
    RunningScope scope(running_);
    // The count is taken first: tasks started during the walk are appended and have already run
    // their first stretch.
    for (std::size_t i = 0, n = records_.size(); i < n; ++i) {
      Record& record = *records_[i];
      if (Ready(record)) Run(record);
    }
  }
  Sweep();
}

void TaskScheduler::ResumeEndOfFrame() {
  {
    RunningScope scope(running_);
    inEndOfFrame_ = true;
    for (std::size_t i = 0, n = records_.size(); i < n; ++i) {
      Record& record = *records_[i];
      const TaskWait& wait = record.coroutine.promise().wait;
      if (!record.ended && wait.kind == TaskWait::Kind::EndOfFrame && time_.frameCount() >= wait.earliestFrame)
        Run(record);
    }
    inEndOfFrame_ = false;
  }
  Sweep();
}

void TaskScheduler::Arm(TaskWait& wait) const {
  const std::int64_t frame = time_.frameCount();
  wait.earliestFrame = frame + 1;
  switch (wait.kind) {
    case TaskWait::Kind::EndOfFrame:
      // In frame 7, a wait begun during Update can end in frame 7, but one begun in the
      // end-of-frame pass not before frame 8.
      wait.earliestFrame = inEndOfFrame_ ? frame + 1 : frame;
      break;
    // A negative or undefined wait is no wait, not a task that never wakes.
    case TaskWait::Kind::ScaledTime:
      // std::max(0.0, x) gives 0.0 for NaN; with the arguments swapped it would give NaN. At time
      // 12.5, a wait of 2 gives 14.5.
      wait.until = time_.time() + std::max(0.0, wait.until);
      break;
    case TaskWait::Kind::RealTime:
      wait.until = time_.realtimeSinceStartup() + std::max(0.0, wait.until);
      break;
    default:
      break;
  }
}

bool TaskScheduler::Ready(Record& record) {
  const TaskWait& wait = record.coroutine.promise().wait;
  if (record.ended || time_.frameCount() < wait.earliestFrame) return false;
  switch (wait.kind) {
    case TaskWait::Kind::Frame:
      return true;
    case TaskWait::Kind::EndOfFrame:
      return false;
    case TaskWait::Kind::ScaledTime:
      return time_.HasReached(wait.until);
    case TaskWait::Kind::RealTime:
      return time_.HasReachedRealtime(wait.until);
    case TaskWait::Kind::Child:
      return !IsRunning(TaskHandle{wait.child});
    case TaskWait::Kind::Condition:
      break;
  }
  bool ready = false;
  // An empty condition counts as met; one that throws ends its task.
  if (GuardedCall([&] { ready = !wait.done || wait.done(); }, "Task failed", record.label)) return ready;
  End(record);
  return false;
}

void TaskScheduler::Run(Record& record) {
  // A condition may have stopped its own task just before.
  if (record.ended) return;
  {
    RunningScope scope(running_);
    record.coroutine.resume();
  }
  if (!record.coroutine.done()) return;
  const Task::promise_type& promise = record.coroutine.promise();
  if (promise.failed) LogError("Task failed: " + promise.failure, record.label);
  End(record);
}

void TaskScheduler::End(Record& record) {
  if (record.ended) return;
  record.ended = true;
  // Children end with their parent, to any depth. Top-level tasks have parent 0, which is no
  // task's id.
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i]->parent == record.id) End(*records_[i]);
}

void TaskScheduler::Sweep() {
  if (running_ > 0) return;
  auto firstEnded =
      std::stable_partition(records_.begin(), records_.end(), [](const auto& record) { return !record->ended; });
  std::vector<std::unique_ptr<Record>> ended(std::make_move_iterator(firstEnded),
                                             std::make_move_iterator(records_.end()));
  records_.erase(firstEnded, records_.end());
  // Frames are destroyed after the list is consistent again: a local's destructor may
  // start or stop tasks.
  for (auto& record : ended) record->coroutine.destroy();
}

TaskScheduler::Record* TaskScheduler::FindRecord(std::uint64_t id) const {
  for (const auto& record : records_)
    if (record->id == id) return record.get();
  return nullptr;
}

}  // namespace brimhold
