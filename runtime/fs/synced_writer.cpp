/*
 * Turns each write or removal into a pending entry, which reads see at once, and a job on a serial
 * worker, which does the disk work later. The common path registers the content on the calling
 * thread, then on the worker runs the change, settles the entries and posts the result to the
 * loop. Because jobs run in the order given, waiting for earlier writes takes no more than adding
 * another job behind them.
 */
#include "runtime/fs/synced_writer.h"

#include <future>
#include <memory>
#include <optional>

namespace rt::fs {

SyncedWriter::SyncedWriter(Loop& loop) : loop_(loop) {}

SyncedWriter::~SyncedWriter() { flush(); }

void SyncedWriter::write(const Path& path, std::string text, Done done) {
  auto content = std::make_shared<const std::string>(std::move(text));
  queue({{path, content}}, [path, content] { return rt::fs::write_atomic(path, *content); }, std::move(done));
}

void SyncedWriter::write_all(std::vector<File> files, Done done) {
  std::vector<Change> changes;
  // What each file holds now, newest first as a read sees it, to put back.
  std::vector<std::optional<std::string>> earlier;
  for (auto& file : files) {
    // Read before queue() registers the new texts, which a read would otherwise return.
    earlier.push_back(read_text(file.path));
    changes.push_back({file.path, std::make_shared<const std::string>(std::move(file.text))});
  }
  auto change = [changes, earlier] {
    for (std::size_t i = 0; i < changes.size(); ++i) {
      if (rt::fs::write_atomic(changes[i].path, *changes[i].content)) continue;
      // When the third file fails (i = 2), files 0 and 1 are put back and later ones are never
      // written.
      for (std::size_t back = 0; back < i; ++back) {
        if (earlier[back]) {
          rt::fs::write_atomic(changes[back].path, *earlier[back]);
        } else {
          rt::fs::remove_all(changes[back].path);
        }
      }
      return false;
    }
    return true;
  };
  queue(changes, std::move(change), std::move(done));
}

void SyncedWriter::remove(const Path& path, Done done) {
  queue({{path, nullptr}}, [path] { return rt::fs::remove_all(path); }, std::move(done));
}

void SyncedWriter::after_writes(std::function<void()> then) {
  // Earlier jobs have posted their reports by the time this one posts, and the loop runs posts in
  // order.
  worker_.run([this, then = std::move(then)]() mutable { loop_.post(std::move(then)); });
}

void SyncedWriter::flush() {
  std::promise<void> drained;
  auto all_done = drained.get_future();
  worker_.run([&drained] { drained.set_value(); });
  all_done.wait();
}

void SyncedWriter::queue(const std::vector<Change>& changes, std::function<bool()> change, Done done) {
  std::vector<std::uint64_t> tickets;
  for (const auto& pending : changes) tickets.push_back(PendingWrites::shared().add(pending.path, pending.content));
  worker_.run([this, changes, tickets, change = std::move(change), done = std::move(done)]() mutable {
    const bool changed = change();
    // Settled after the change, whether or not it succeeded, so reads do not turn to the disk too
    // early.
    for (std::size_t i = 0; i < changes.size(); ++i) PendingWrites::shared().settle(changes[i].path, tickets[i]);
    if (done) loop_.post([done = std::move(done), changed] { done(changed); });
  });
}

}  // namespace rt::fs
