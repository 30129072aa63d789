#include "app/misc_package/uuid_generation_class.h"

#include "runtime/crypto/uuid.h"

namespace app {

// Without a secure random source the device goes unnamed rather than by a guessable name.
std::string uuid_generation_class::generateUUID() {
  return rt::uuid_v4().value_or("");
}

}  // namespace app
