#pragma once
// What the synced writer has been given and not yet put on disk, by path: a read of such a path answers with
// the content it is going to hold, so what the app reads back is always the newest content. Shared by every
// thread; the reads of rt::fs look here first.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "runtime/fs/storage.h"

namespace rt::fs {

class PendingWrites {
 public:
  // Null for a removal.
  using Content = std::shared_ptr<const std::string>;

  static PendingWrites& shared();

  // The newest pending change of `path`; the ticket tells it apart from later changes of the same path.
  std::uint64_t add(const Path& path, Content content);
  // The change of `ticket` reached the disk or failed: reads go to the disk again unless a later change waits.
  void settle(const Path& path, std::uint64_t ticket);
  // Nothing while no change of `path` waits.
  std::optional<Content> find(const Path& path) const;

 private:
  struct Change {
    Content content;
    std::uint64_t ticket;
  };
  static Path key_of(const Path& path);

  mutable std::mutex mutex_;
  std::map<Path, Change> changes_;
  std::uint64_t next_ticket_ = 1;
};

}  // namespace rt::fs
