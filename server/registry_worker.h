#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace brimhold::server {

// One thread that runs a registry's calls, so that the room server's tick never waits on
// them: a job runs there and returns its answer, which Poll() applies on the caller's thread,
// in the order the jobs were posted.
class RegistryWorker {
public:
  using Answer = std::function<void()>;
  using Job = std::function<Answer()>;

  RegistryWorker();
  // Runs the jobs already posted (each has its own deadline), then stops; their answers are dropped.
  ~RegistryWorker();
  RegistryWorker(const RegistryWorker&) = delete;
  RegistryWorker& operator=(const RegistryWorker&) = delete;

  // ifFailed: the answer when the job throws.
  void Post(Job job, Answer ifFailed);
  void Poll();
  // Jobs posted whose answers Poll() has not applied yet.
  std::size_t Pending() const { return pending_; }

private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<Job, Answer>> jobs_;
  std::deque<Answer> answers_;
  bool stopping_ = false;
  std::atomic<std::size_t> pending_{0};
  std::thread thread_;  // last: starts once the queues exist
};

}  // namespace brimhold::server
