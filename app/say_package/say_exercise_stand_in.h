#pragma once
// The face of a speaking exercise in its least form: a page of its own titled by the exercise, whose Home
// button leaves it through the Say host.

#include <cstdint>
#include <string>

#include "runtime/display/container.h"

namespace app {

class say_exercise_stand_in : public rt::Container {
 protected:
  say_exercise_stand_in(std::string name, std::uint32_t colour, std::string title);

 private:
  void build();

  std::uint32_t colour_var;
  std::string title_var;
};

}  // namespace app
