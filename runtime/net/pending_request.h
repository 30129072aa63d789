#pragma once
// The owner's hold on a request or download under way. Cancelling it, or dropping it, ends the transfer
// at once: no handler of it runs afterwards.

#include <memory>

namespace rt {

class Transfer;

class PendingRequest {
 public:
  PendingRequest() = default;
  explicit PendingRequest(std::weak_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}
  ~PendingRequest() { cancel(); }
  PendingRequest(PendingRequest&& other) noexcept = default;
  PendingRequest& operator=(PendingRequest&& other) noexcept;
  PendingRequest(const PendingRequest&) = delete;
  PendingRequest& operator=(const PendingRequest&) = delete;

  void cancel();
  // True until the transfer has ended, failed or been cancelled.
  bool active() const;

 private:
  std::weak_ptr<Transfer> transfer_;
};

}  // namespace rt
