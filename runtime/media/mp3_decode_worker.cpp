#include "runtime/media/mp3_decode_worker.h"

#include "runtime/loop/loop.h"

namespace rt {

Mp3DecodeWorker::Mp3DecodeWorker(Loop& loop) : loop_(loop) {}

Mp3DecodeWorker::~Mp3DecodeWorker() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Mp3DecodeWorker::decode(std::shared_ptr<const fs::Bytes> bytes, Done done) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(bytes), std::move(done)});
    if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
  }
  wake_.notify_one();
}

void Mp3DecodeWorker::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
      if (closing_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    auto result = std::make_shared<Mp3Decoder::Result>(Mp3Decoder::decode(*job.bytes, &closing_));
    if (closing_) return;
    loop_.post([done = std::move(job.done), result] { done(std::move(*result)); });
  }
}

}  // namespace rt
