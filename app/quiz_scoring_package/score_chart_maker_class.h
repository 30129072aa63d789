#pragma once
// The one place where the scores side menu's charts are made, one per chart mode, and where the
// performance chart's level and semester selections reach it.

#include <memory>
#include <string>

namespace app {

class score_chart_interface;

class score_chart_maker_class {
 public:
  // `mode`: "scorelist", "scoreperformance", "scorecategory" or "scorebook"; `level`: "lower" or "upper".
  // None for any other mode.
  static std::shared_ptr<score_chart_interface> make_chart_function(const std::string& mode,
                                                                    const std::string& level);
  // A level (a level number) or a semester ("1" or "2") chosen while the performance chart is open; the
  // empty text leaves that selection as it is.
  static void choose_performance_set_function(score_chart_interface& chart, const std::string& level,
                                              const std::string& semester);
  // Whether charts of the mode are fitted to the chart area by their width (else by their height).
  static bool fits_by_width_function(const std::string& mode);
};

}  // namespace app
