#include "app/quiz_scoring_package/score_chart_maker_class.h"

#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/least_score_chart_class.h"
#include "app/quiz_scoring_package/quiz_score_chart_class.h"

namespace app {

std::shared_ptr<score_chart_interface> score_chart_maker_class::make_chart_function(const std::string& mode,
                                                                                   const std::string& level) {
  if (mode == statics::SCORE_LIST_STATIC) return std::make_shared<quiz_score_chart_class>(level);
  // The performance and book charts ask for category 1; the category chart for every category.
  if (mode == statics::SCORE_PERFORMANCE_STATIC || mode == statics::SCORE_BOOK_STATIC) {
    return std::make_shared<least_score_chart_class>(level, statics::SCORE_BOOK_STATIC, 1);
  }
  if (mode == statics::SCORE_CATEGORY_STATIC) {
    return std::make_shared<least_score_chart_class>(level, statics::SCORE_CATEGORY_STATIC, 0);
  }
  return nullptr;
}

void score_chart_maker_class::choose_performance_set_function(score_chart_interface&, const std::string&,
                                                              const std::string&) {}

bool score_chart_maker_class::fits_by_width_function(const std::string& mode) {
  return mode == statics::SCORE_LIST_STATIC || mode == statics::SCORE_PERFORMANCE_STATIC;
}

}  // namespace app
