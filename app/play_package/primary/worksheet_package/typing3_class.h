#pragma once
// "typing3": the sentence and a listen button that plays the question's recording.

#include "app/play_package/primary/worksheet_package/typing_media_worksheet_class.h"

namespace app {

class typing3_class : public typing_media_worksheet_class {
 public:
  explicit typing3_class(int id_) : typing_media_worksheet_class(id_, "typing3") {}
};

}  // namespace app
