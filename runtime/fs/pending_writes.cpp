/*
 * Holds at most one waiting change per path, behind one mutex. A writer calls add, does the disk
 * work and then calls settle with its ticket; until then find answers with the content.
 */
#include "runtime/fs/pending_writes.h"

namespace rt::fs {

PendingWrites& PendingWrites::shared() {
  static PendingWrites instance;
  return instance;
}

std::uint64_t PendingWrites::add(const Path& path, Content content) {
  std::lock_guard lock(mutex_);
  const std::uint64_t ticket = next_ticket_++;
  changes_[key_of(path)] = {std::move(content), ticket};
  return ticket;
}

void PendingWrites::settle(const Path& path, std::uint64_t ticket) {
  std::lock_guard lock(mutex_);
  auto change = changes_.find(key_of(path));
  // If tickets 1 and 2 were given for the same path, settling 1 must leave the entry of 2 in
  // place.
  if (change != changes_.end() && change->second.ticket == ticket) changes_.erase(change);
}

std::optional<PendingWrites::Content> PendingWrites::find(const Path& path) const {
  std::lock_guard lock(mutex_);
  if (changes_.empty()) return std::nullopt;
  auto change = changes_.find(key_of(path));
  if (change == changes_.end()) return std::nullopt;
  // The shared pointer keeps the content alive after the lock is released, even if the entry is
  // settled meanwhile.
  return change->second.content;
}

// One file reached by two spellings ("a/./b", "a//b") is one entry.
Path PendingWrites::key_of(const Path& path) { return path.lexically_normal(); }

}  // namespace rt::fs
