#pragma once
// The certificate, in its least form until the semester grades exist: it keeps the level, semester and grade it shows.

#include <memory>
#include <string>

#include "runtime/display/container.h"

namespace app {

class certificate_display_class : public rt::Container {
 public:
  certificate_display_class(std::string level, std::string semester, std::string grade)
      : level_var(std::move(level)), semester_var(std::move(semester)), grade_var(std::move(grade)) {}

  const std::string level_var;
  const std::string semester_var;
  const std::string grade_var;
};

}  // namespace app
