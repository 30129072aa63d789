#pragma once
// "clozepassage" in a live quiz: the passages keep their order; every blank is reported as it settles (true
// when found right, false when its last try fails); a wrong blank always asks for the keyboard; the fields
// wrap but take no line break. The pages are set up as the quiz is read, and the loading overlay then stands
// until the fields are placed, so the first second takes no tap. The board counts blanks.

#include "app/iplay_package/worksheet_package/classroom_worksheet.h"
#include "app/play_package/primary/worksheet_package/closepassage_class.h"

namespace app::iplay {

class closepassage_class : public classroom_worksheet<app::closepassage_class> {
 public:
  using classroom_worksheet::classroom_worksheet;

 protected:
  void begin_loading_function() override {}
  void request_quiz_function() override;
  std::optional<quiz_document> read_quiz_function(const std::string& reply) const override {
    return app::closepassage_class::read_quiz_function(reply);
  }
  bool multiline_fields_function() const override { return true; }
  bool keyboard_at_last_try_function() const override { return true; }
  void init_score_panel_function() override {}
};

}  // namespace app::iplay
