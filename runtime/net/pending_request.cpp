#include "runtime/net/pending_request.h"

#include "runtime/net/transfer.h"

namespace rt {

PendingRequest& PendingRequest::operator=(PendingRequest&& other) noexcept {
  if (this != &other) {
    cancel();
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

void PendingRequest::cancel() {
  if (auto transfer = transfer_.lock()) transfer->cancel();
  transfer_.reset();
}

bool PendingRequest::active() const {
  auto transfer = transfer_.lock();
  return transfer && transfer->running();
}

}  // namespace rt
