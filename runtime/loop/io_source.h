#pragma once
// Something whose file descriptors the loop waits on: web transfers, sockets.

#include <poll.h>

#include <span>
#include <vector>

namespace rt {

class IoSource {
 public:
  virtual ~IoSource() = default;
  // Appends the descriptors to wait on this turn.
  virtual void collect(std::vector<pollfd>& fds) = 0;
  // Called every turn with this source's descriptors (revents filled; all zero when nothing is ready), so a
  // source can also run its own wall-clock timers here.
  virtual void handle(std::span<const pollfd> fds) = 0;
  // The longest the loop may sleep for this source's sake, in seconds; negative for no limit.
  virtual double max_wait() const { return -1; }
};

}  // namespace rt
