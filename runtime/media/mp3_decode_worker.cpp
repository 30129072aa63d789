/*
 * Runs each decode on the worker's thread and posts its result to the loop, where `done` is
 * called.
 */
#include "runtime/media/mp3_decode_worker.h"

#include "runtime/loop/loop.h"

namespace rt {

Mp3DecodeWorker::Mp3DecodeWorker(Loop& loop) : loop_(loop) {}

Mp3DecodeWorker::~Mp3DecodeWorker() = default;

void Mp3DecodeWorker::decode(std::shared_ptr<const fs::Bytes> bytes, Done done) {
  worker_.run([this, bytes = std::move(bytes), done = std::move(done)]() mutable {
    auto result = std::make_shared<Mp3Decoder::Result>(Mp3Decoder::decode(*bytes, &worker_.closing()));
    // A decode given up by closing comes back as "cancelled"; returning here keeps it from `done`.
    if (worker_.closing()) return;
    loop_.post([done = std::move(done), result] { done(std::move(*result)); });
  });
}

}  // namespace rt
