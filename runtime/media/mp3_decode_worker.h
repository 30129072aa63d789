#pragma once
// A loop service that decodes long MP3s on one worker thread, so a frame never waits for a decode, and
// hands each result back on the loop's thread.

#include <functional>
#include <memory>

#include "runtime/fs/storage.h"
#include "runtime/loop/serial_worker.h"
#include "runtime/media/mp3_decoder.h"

namespace rt {

class Loop;

class Mp3DecodeWorker {
 public:
  using Done = std::function<void(Mp3Decoder::Result)>;

  explicit Mp3DecodeWorker(Loop& loop);
  // Gives up the decode under way and the queued ones; their `done` is never called.
  ~Mp3DecodeWorker();

  // `done` runs on the loop's thread.
  void decode(std::shared_ptr<const fs::Bytes> bytes, Done done);

 private:
  Loop& loop_;
  SerialWorker worker_;
};

}  // namespace rt
