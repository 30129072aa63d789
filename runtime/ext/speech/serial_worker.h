#pragma once
// One thread that runs jobs in the order they were given, so the loop never waits for a decoder.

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

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool closing_ = false;
  std::thread thread_;
};

}  // namespace rt
