#pragma once
// One thread that runs jobs in the order they were given, so the loop never waits for a decoder. Jobs post
// their results back with Loop::post.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace rt {

class SerialWorker {
 public:
  using Job = std::function<void()>;

  SerialWorker();
  // Lets the job under way finish, drops the queued ones and joins the thread.
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  void run(Job job);
  // Set once the worker is going away: a long job may look at it to give up early.
  const std::atomic<bool>& closing() const { return closing_; }

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::atomic<bool> closing_ = false;
  std::thread thread_;
};

}  // namespace rt
