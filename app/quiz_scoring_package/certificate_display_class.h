#pragma once
// The certificate of a graded half of a level: over a dark shade the sheet with the child's name, the level
// and half, the day's date and the grade's seal. A tap anywhere asks the screen container to take it away.

#include <ctime>
#include <memory>
#include <string>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class certificate_display_class : public rt::Container {
 public:
  // `level`: a level number ("0" the Starter); `semester`: "1" for the first half, else the second;
  // `grade`: "Merit" or "Distinction".
  certificate_display_class(std::string level, std::string semester, std::string grade);

  // "Date: " with the day, the month's name and the year of `local`.
  static std::string date_text_function(const std::tm& local);

  const std::string level_var;
  const std::string semester_var;
  const std::string grade_var;

 private:
  void build();
  void fill_sheet(rt::Clip& sheet) const;
  void tear_down();

  std::shared_ptr<rt::Clip> shade_var;
  std::shared_ptr<rt::Clip> sheet_var;
};

}  // namespace app
