#pragma once
// The one writer of the files that must survive a power loss (scores, lyrics, account files, stored replies,
// the child's takes): each is written as write_atomic writes it, on a worker, one after another in the order
// given, so the loop never waits for a sync and a later write of a file always wins. Until a write is on
// disk, reads of its path through rt::fs answer with its content. A loop service:
//
//   rt::Loop::current().service<rt::fs::SyncedWriter>().write(path, text, [](bool written) { ... });
//
// It goes with its loop, after the writes given so far are on disk, so a quit leaves every file whole.

#include <functional>
#include <string>
#include <vector>

#include "runtime/fs/pending_writes.h"
#include "runtime/fs/storage.h"
#include "runtime/loop/loop.h"
#include "runtime/loop/serial_worker.h"

namespace rt::fs {

class SyncedWriter {
 public:
  // Runs on the loop once the write is on disk, or failed (false).
  using Done = std::function<void(bool written)>;

  explicit SyncedWriter(Loop& loop);
  ~SyncedWriter();
  SyncedWriter(const SyncedWriter&) = delete;
  SyncedWriter& operator=(const SyncedWriter&) = delete;

  void write(const Path& path, std::string text, Done done = {});
  struct File {
    Path path;
    std::string text;
  };
  // Writes the files one after another as one change: when one cannot be written, those before it are put
  // back as they were (removed where there was none) and `done` gets false.
  void write_all(std::vector<File> files, Done done = {});
  // Removes the file after the writes given before, which would otherwise bring it back.
  void remove(const Path& path, Done done = {});
  // Runs `then` on the loop after the reports of every write given before.
  void after_writes(std::function<void()> then);
  // Waits until every write given so far is on disk: before files are set aside or deleted wholesale (a
  // logout, a switch of user), so that no earlier write lands after.
  void flush();

 private:
  struct Change {
    Path path;
    PendingWrites::Content content;
  };
  // `change` runs on the worker; until it has, reads of each path see its content.
  void queue(const std::vector<Change>& changes, std::function<bool()> change, Done done);

  Loop& loop_;
  SerialWorker worker_;
};

}  // namespace rt::fs
