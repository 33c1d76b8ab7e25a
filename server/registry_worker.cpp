/*
 * Runs posted jobs one at a time on a single thread and passes the results back through a second
 * queue. Post fills jobs_, Loop moves each job's result to answers_, and Poll empties that queue
 * on the calling thread; one mutex guards both.
 */
#include "server/registry_worker.h"

#include "platform/log/guarded_call.h"

namespace brimhold::server {

RegistryWorker::RegistryWorker() : thread_([this] { Loop(); }) {}

RegistryWorker::~RegistryWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void RegistryWorker::Post(Job job, Answer ifFailed) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.emplace_back(std::move(job), std::move(ifFailed));
    ++pending_;
  }
  wake_.notify_one();
}

void RegistryWorker::Poll() {
  std::deque<Answer> ready;
  {
    const std::lock_guard lock(mutex_);
    if (answers_.empty()) return;
    // Swapped out so that the answers run without the lock: an answer may call Post, which takes
    // the same mutex.
    ready.swap(answers_);
  }
  for (Answer& answer : ready) {
    --pending_;
    if (answer) answer();
  }
}

void RegistryWorker::Loop() {
  for (;;) {
    std::pair<Job, Answer> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Stopping alone does not end the loop; it returns once the queue is drained.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Answer answer;
    // A job that throws answers with its fallback; the thread goes on with the next.
    if (!GuardedCall([&] { answer = job.first(); }, [](const std::string&) {})) answer = std::move(job.second);
    const std::lock_guard lock(mutex_);
    if (!stopping_) answers_.push_back(std::move(answer));
  }
}

}  // namespace brimhold::server
