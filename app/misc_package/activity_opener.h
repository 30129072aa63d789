#pragma once
// A screen that opens activities as its children (the book hub, the song menu, the theme-song loader, the
// Say host). An activity done asks its opener, through this, to take it off, whichever screen opened it.

#include "runtime/display/display_object.h"

namespace app {

class activity_opener {
 public:
  // Takes the open activity off and empties its slot.
  virtual void clear_intereactivity_function() = 0;

 protected:
  ~activity_opener() = default;
};

// `object` as an opener; none when it opens no activities.
inline activity_opener* as_opener(rt::DisplayObject* object) {
  return dynamic_cast<activity_opener*>(object);
}

}  // namespace app
