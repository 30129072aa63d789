#pragma once
// The catalogue of the upper-primary book clips (levels 4 to 6): making one makes each of its 30 clips once,
// which puts them into the app, and drops them at once.

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/clip.h"

namespace app {

class book_log_upper_p {
 public:
  book_log_upper_p();

  // The clips it names, in list order.
  static std::vector<std::string> clip_names();

  std::vector<std::shared_ptr<rt::Clip>> entries_array_var;
};

}  // namespace app
