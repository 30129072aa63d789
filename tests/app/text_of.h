#pragma once
// The text that a clip's named text field shows, as tests read it off the screen.

#include <string>

#include "runtime/display/container.h"
#include "runtime/display/text_field.h"

namespace app_test {

// "<no " + child + ">" when `holder` has no text field of that name.
inline std::string text_of(const rt::Container& holder, const std::string& child) {
  auto field = holder.get_child_as<rt::TextField>(child);
  return field ? field->text() : "<no " + child + ">";
}

}  // namespace app_test
