#pragma once
// The random identifier that names this device in classroom messages.

#include <string>

namespace app {

class uuid_generation_class {
 public:
  uuid_generation_class() = delete;

  // A new random version-4 UUID: lower-case hexadecimal in groups of 8, 4, 4, 4 and 12.
  static std::string generateUUID();
};

}  // namespace app
