#pragma once
// The sentence field of a fill-the-blank page that is taller than its room: the child drags it up and down
// to scroll it by lines, and the holder's arrow shows while more of it lies below.

#include "runtime/display/clip.h"
#include "runtime/display/text_field.h"

namespace app {

class drag_scrolled_sentence {
 public:
  // Lets the field be dragged (once for each field) and shows the arrow for the text as it stands now.
  static void arm_function(rt::TextField& field, rt::Clip& holder);

 private:
  static void show_arrow_function(const rt::TextField& field, rt::Clip& holder);
  static void drag_function(rt::TextField& field, rt::Clip& holder, double stage_y);
};

}  // namespace app
