#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/task.h"

namespace brimhold {

class Component;
class Time;

// The running tasks of one client. Tasks belong to a component and are resumed by the
// engine loop: waiting ones after Update, end-of-frame ones at the end of the frame.
// A stopped task's coroutine frame is destroyed at once, or right after the task that
// stopped it yields when stopping from inside a task.
class TaskScheduler {
public:
  explicit TaskScheduler(const Time& time) : time_(time) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  TaskHandle Start(const Component& owner, std::string label, Task task);
  void Stop(const Component& owner, TaskHandle task);
  void StopAll(const Component& owner);
  bool IsRunning(TaskHandle task) const;
  std::size_t RunningCount() const;
  // True while a task body runs (or the scheduler walks its tasks).
  bool InsideTask() const { return running_ > 0; }

  void ResumeWaiting();
  void ResumeEndOfFrame();

  // Task plumbing: a wait turned into absolute terms, a child started for its parent.
  void Arm(TaskWait& wait) const;
  std::uint64_t StartChild(Task::Handle parent, Task::Handle child);

private:
  struct Record {
    std::uint64_t id = 0;
    std::uint64_t parent = 0;
    const Component* owner = nullptr;
    std::string label;
    Task::Handle coroutine;
    bool ended = false;
  };

  std::uint64_t Launch(const Component* owner, std::string label, Task::Handle coroutine, std::uint64_t parent);
  void Run(Record& record);
  bool Ready(Record& record);
  void End(Record& record);
  void Sweep();
  Record* FindRecord(std::uint64_t id) const;

  const Time& time_;
  std::vector<std::unique_ptr<Record>> records_;
  std::uint64_t nextId_ = 1;
  int running_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace brimhold
