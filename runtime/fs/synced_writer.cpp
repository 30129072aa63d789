#include "runtime/fs/synced_writer.h"

#include <future>
#include <memory>

namespace rt::fs {

SyncedWriter::SyncedWriter(Loop& loop) : loop_(loop) {}

SyncedWriter::~SyncedWriter() { flush(); }

void SyncedWriter::write(const Path& path, std::string text, Done done) {
  auto content = std::make_shared<const std::string>(std::move(text));
  queue(path, content, [path, content] { return rt::fs::write_atomic(path, *content); }, std::move(done));
}

void SyncedWriter::remove(const Path& path, Done done) {
  queue(path, nullptr, [path] { return rt::fs::remove_all(path); }, std::move(done));
}

void SyncedWriter::flush() {
  std::promise<void> drained;
  auto all_done = drained.get_future();
  worker_.run([&drained] { drained.set_value(); });
  all_done.wait();
}

void SyncedWriter::queue(const Path& path, PendingWrites::Content content, std::function<bool()> change,
                         Done done) {
  const std::uint64_t ticket = PendingWrites::shared().add(path, std::move(content));
  worker_.run([this, path, ticket, change = std::move(change), done = std::move(done)]() mutable {
    const bool changed = change();
    PendingWrites::shared().settle(path, ticket);
    if (done) loop_.post([done = std::move(done), changed] { done(changed); });
  });
}

}  // namespace rt::fs
