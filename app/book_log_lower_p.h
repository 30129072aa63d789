#pragma once
// The catalogue of the lower-primary book clips (the Starter level, then levels 1 to 3): making one makes
// each of its 35 clips once, which puts them into the app, and drops them at once. Never shown.

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class book_log_lower_p : public rt::Container {
 public:
  book_log_lower_p();

  // The clips it names, in list order.
  static std::vector<std::string> clip_names();

  std::vector<std::shared_ptr<rt::Clip>> entries_array_var;
};

}  // namespace app
