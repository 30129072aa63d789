/*
 * Turns a chart mode into the matching chart object and passes level and semester choices on to
 * the chart that is open. Callers hold the result only as a score_chart_interface, so the one
 * concrete type that matters later, performance_chart_class, is found again here by a cast.
 */
#include "app/quiz_scoring_package/score_chart_maker_class.h"

#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/book_chart_class.h"
#include "app/quiz_scoring_package/category_chart_class.h"
#include "app/quiz_scoring_package/performance_chart_class.h"
#include "app/quiz_scoring_package/quiz_score_chart_class.h"

namespace app {

std::shared_ptr<score_chart_interface> score_chart_maker_class::make_chart_function(const std::string& mode,
                                                                                   const std::string& level) {
  if (mode == statics::SCORE_LIST_STATIC) return std::make_shared<quiz_score_chart_class>(level);
  if (mode == statics::SCORE_PERFORMANCE_STATIC) return std::make_shared<performance_chart_class>(level);
  if (mode == statics::SCORE_CATEGORY_STATIC) return std::make_shared<category_chart_class>(level);
  if (mode == statics::SCORE_BOOK_STATIC) return std::make_shared<book_chart_class>(level);
  return nullptr;
}

void score_chart_maker_class::choose_performance_set_function(score_chart_interface& chart,
                                                              const std::string& level,
                                                              const std::string& semester) {
  // The caller need not know which chart is open: for any other type the cast gives null and
  // nothing is changed or redrawn.
  auto* performance = dynamic_cast<performance_chart_class*>(&chart);
  if (!performance) return;
  if (!level.empty()) performance->level_select_var = level;
  if (!semester.empty()) performance->sem_select_var = semester;
  // The redraw comes after both selections are stored, so it shows the new pair.
  performance->display_chosen_set_function();
}

bool score_chart_maker_class::fits_by_width_function(const std::string& mode) {
  return mode == statics::SCORE_LIST_STATIC || mode == statics::SCORE_PERFORMANCE_STATIC;
}

}  // namespace app
