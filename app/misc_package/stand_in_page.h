#pragma once
// The face of a screen that is still in its least form: a coloured page over the usable screen with the
// screen's title, so that a child (and a test's picture) can tell which screen is shown.

#include <cstdint>
#include <string>

#include "runtime/display/container.h"

namespace app {

// The page covers `width_share` of the usable width from the left.
void add_stand_in_page(rt::Container& screen, std::uint32_t colour, const std::string& title,
                       double width_share = 1);

}  // namespace app
