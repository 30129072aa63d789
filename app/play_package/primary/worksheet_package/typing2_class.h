#pragma once
// "typing2": the sentence under the question's picture.

#include "app/play_package/primary/worksheet_package/typing_media_worksheet_class.h"

namespace app {

class typing2_class : public typing_media_worksheet_class {
 public:
  explicit typing2_class(int id_) : typing_media_worksheet_class(id_, "typing2") {}
};

}  // namespace app
